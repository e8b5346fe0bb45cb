/*
 * Draws a hue ring with a knob and turns touches on the ring into a hue in degrees. Initialisation
 * adds both sprites to a target node, which may be the picker itself, and records the ring's
 * lower-left corner, from which the centre is later worked out. Touches that begin or move go
 * through one hit test, which converts the angle around the centre to a hue, moves the knob and
 * then notifies the targets. Setting the hue from code moves the knob the same way but sends no
 * event.
 */
#include "extension/controls/SGControlHuePicker.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/controls/SGControlUtils.h"
#include "extension/controls/control_colours.h"
#include "extension/controls/picker_touch_box.h"

#include <cmath>

namespace engine2d::extension
{
namespace
{

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
// The knob runs this far inside the ring's outer edge.
constexpr float kKnobInset = 15;
// A touch counts as on the ring strictly between these distances from kRingTouchCentre, a
// point of the picker's own space where the composite picker puts the ring's centre.
const SGPoint kRingTouchCentre(-10, 0);
constexpr float kRingTouchInner = 59;
constexpr float kRingTouchOuter = 80;

} // namespace

SGControlHuePicker::SGControlHuePicker() = default;

SGControlHuePicker::~SGControlHuePicker()
{
    // Reaches only sprites whose target was this picker; those added to another node stay among
    // that node's children.
    removeAllChildrenWithCleanup(true);
}

SGControlHuePicker* SGControlHuePicker::create(SGNode* target, SGPoint position)
{
    return createInitialised<SGControlHuePicker>(
        [&](SGControlHuePicker* picker) { return picker->initWithTargetAndPosition(target, position); });
}

bool SGControlHuePicker::initWithTargetAndPosition(SGNode* target, SGPoint position)
{
    if (!SGControl::init())
    {
        return false;
    }
    if (target == nullptr)
    {
        SGLogError("SGControlHuePicker: no target to add the ring to");
        return false;
    }
    setTouchEnabled(true);
    SGSprite* background = SGControlUtils::addSpriteToTarget("huePickerBackground.png", target,
                                                             position, SGPoint(0, 0));
    SGSprite* slider = SGControlUtils::addSpriteToTarget("colourPicker.png", target, position,
                                                         SGPoint(0.5f, 0.5f));
    if (background == nullptr || slider == nullptr)
    {
        SGLogError("SGControlHuePicker: the sprite frame cache has no %s",
                    background == nullptr ? "huePickerBackground.png" : "colourPicker.png");
        // Either sprite may have been added before the other failed, so the target is left without
        // a stray half of the control.
        for (SGSprite* added : {background, slider})
        {
            if (added != nullptr)
            {
                added->removeFromParentAndCleanup(true);
            }
        }
        return false;
    }
    setBackground(background);
    setSlider(slider);
    slider->setPosition(
        SGPoint(position.x, position.y + background->boundingBox().size.height * 0.5f));
    m_startPos = position;
    m_hue = 0;
    m_huePercentage = 0;
    // The ring and knob may be children of this node, and a colour or opacity set on it must not
    // tint or fade them.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    return true;
}

float SGControlHuePicker::getHue() const
{
    return m_hue;
}

// Sends no event, so a value-changed handler can call it without setting off another round.
void SGControlHuePicker::setHue(float hue)
{
    m_hue = hue;
    setHuePercentage(hue / 360.0f);
}

float SGControlHuePicker::getHuePercentage() const
{
    return m_huePercentage;
}

void SGControlHuePicker::setHuePercentage(float percentage)
{
    m_huePercentage = percentage;
    m_hue = percentage * 360.0f;
    if (!m_background || !m_slider)
    {
        return;
    }
    // Hue 0 sits on the left of the ring; hues rise counter-clockwise.
    const float radius = m_background->boundingBox().size.width * 0.5f - kKnobInset;
    // With a background 200 wide the radius is 85; a percentage of 0.25 gives -90 degrees, which
    // puts the knob 85 straight below the centre.
    const float angle = (percentage * 360.0f - 180.0f) * kRadiansPerDegree;
    const SGPoint centre = ringCentre();
    m_slider->setPosition(
        SGPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
}

SGSprite* SGControlHuePicker::getBackground() const
{
    return m_background.get();
}

void SGControlHuePicker::setBackground(SGSprite* sprite)
{
    m_background.reset(sprite);
}

SGSprite* SGControlHuePicker::getSlider() const
{
    return m_slider.get();
}

void SGControlHuePicker::setSlider(SGSprite* sprite)
{
    m_slider.reset(sprite);
}

SGPoint SGControlHuePicker::getStartPos() const
{
    return m_startPos;
}

void SGControlHuePicker::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    if (m_slider)
    {
        m_slider->setOpacity(enabled ? 255 : kControlDisabledOpacity);
    }
}

// This box decides whether the scene offers a touch here at all; pickAt then narrows it to the
// ring.
SGRect SGControlHuePicker::getCascadeBoundingBox()
{
    return pickerTouchBox(SGControl::getCascadeBoundingBox(), this, m_background.get());
}

bool SGControlHuePicker::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isEnabled() || !isVisible())
    {
        return false;
    }
    return pickAt(getTouchLocation(touch));
}

void SGControlHuePicker::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    // The result is ignored: a drag that leaves the band keeps the last hue and sends nothing
    // until it returns.
    pickAt(getTouchLocation(touch));
}

// Needs a background; callers check for one first.
SGPoint SGControlHuePicker::ringCentre() const
{
    const SGSize size = m_background->boundingBox().size;
    return SGPoint(m_startPos.x + size.width * 0.5f, m_startPos.y + size.height * 0.5f);
}

bool SGControlHuePicker::pickAt(SGPoint location)
{
    const float distance =
        std::hypot(location.x - kRingTouchCentre.x, location.y - kRingTouchCentre.y);
    // Both limits are exclusive: a touch at (50, 0) is 60 from the touch centre and counts, one at
    // (49, 0) is 59 and is refused.
    if (!m_background || distance <= kRingTouchInner || distance >= kRingTouchOuter)
    {
        return false;
    }
    const SGPoint centre = ringCentre();
    const float angle = std::atan2(location.y - centre.y, location.x - centre.x);
    // atan2 gives -180 to 180 degrees, so the shift yields 0 to 360 and undoes the one in
    // setHuePercentage; a touch directly right of the centre gives 180.
    setHue(angle * kDegreesPerRadian + 180.0f);
    // Sent after the hue is stored, because handlers read it back through getHue.
    sendActionsForControlEvents(SGControlEventValueChanged);
    return true;
}

} // namespace engine2d::extension

/*
 * Translates between a point on a disc and a saturation and brightness pair. Touches go through
 * pickAt, which turns down points off the disc, while updateSliderWithHSV computes a point from a
 * colour; both then call moveKnobTo, which places the knob and derives the two values from that
 * place. Only the touch path sends the change event. The sprites are attached to the target node,
 * and the geometry is worked out from the start position given to the initialiser.
 */
#include "extension/controls/SGControlSaturationBrightnessPicker.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/controls/control_colours.h"
#include "extension/controls/picker_touch_box.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{
namespace
{

// The picking box's corner lies this far inside the disc's lower-left corner on both axes.
constexpr int kBoxInset = 35;

// The order matters: the initialiser stores these by index as background, overlay and shadow.
const char* const kLayerFrames[] = {"colourPickerBackground.png", "colourPickerOverlay.png",
                                    "colourPickerShadow.png"};

} // namespace

SGControlSaturationBrightnessPicker::SGControlSaturationBrightnessPicker() = default;

SGControlSaturationBrightnessPicker::~SGControlSaturationBrightnessPicker()
{
    removeAllChildrenWithCleanup(true);
}

SGControlSaturationBrightnessPicker*
SGControlSaturationBrightnessPicker::create(SGNode* target, SGPoint position)
{
    return createInitialised<SGControlSaturationBrightnessPicker>(
        [&](SGControlSaturationBrightnessPicker* picker)
        { return picker->initWithTargetAndPosition(target, position); });
}

bool SGControlSaturationBrightnessPicker::initWithTargetAndPosition(SGNode* target,
                                                                    SGPoint position)
{
    if (!SGControl::init())
    {
        return false;
    }
    if (target == nullptr)
    {
        SGLogError("SGControlSaturationBrightnessPicker: no target to add the disc to");
        return false;
    }
    setTouchEnabled(true);
    SGSprite* parts[4] = {};
    for (int i = 0; i < 3; ++i)
    {
        parts[i] =
            SGControlUtils::addSpriteToTarget(kLayerFrames[i], target, position, SGPoint(0, 0));
    }
    parts[3] = SGControlUtils::addSpriteToTarget("colourPicker.png", target, position,
                                                 SGPoint(0.5f, 0.5f));
    // All four parts are attempted before this test, so when one is absent the others may already
    // hang under the target. They are taken off again, or a failed picker would leave stray
    // sprites there.
    if (std::find(std::begin(parts), std::end(parts), nullptr) != std::end(parts))
    {
        SGLogError("SGControlSaturationBrightnessPicker: the sprite frame cache lacks a frame "
                    "of the disc or the knob");
        for (SGSprite* added : parts)
        {
            if (added != nullptr)
            {
                added->removeFromParentAndCleanup(true);
            }
        }
        return false;
    }
    // The members are filled only once all four parts exist. Other methods rely on this: they test
    // m_background alone and then use m_slider as well.
    m_background.reset(parts[0]);
    m_overlay.reset(parts[1]);
    m_shadow.reset(parts[2]);
    m_slider.reset(parts[3]);
    m_startPos = position;
    m_boxPos = kBoxInset;
    // The box side is half the disc's width, cut to a whole number: 201 gives 100. The inset is
    // fixed, so a disc 140 wide gets a box from 35 to 105 on each axis, exactly in the middle.
    m_boxSize = static_cast<int>(m_background->getContentSize().width * 0.5f);
    // The disc shows the colours to pick from: the colour picked, which the composite picker
    // passes down as its node colour, must not tint the disc's layers and knob.
    setCascadeColorEnabled(false);
    return true;
}

float SGControlSaturationBrightnessPicker::getSaturation() const
{
    return m_saturation;
}

float SGControlSaturationBrightnessPicker::getBrightness() const
{
    return m_brightness;
}

SGSprite* SGControlSaturationBrightnessPicker::getBackground() const
{
    return m_background.get();
}

SGSprite* SGControlSaturationBrightnessPicker::getOverlay() const
{
    return m_overlay.get();
}

SGSprite* SGControlSaturationBrightnessPicker::getShadow() const
{
    return m_shadow.get();
}

SGSprite* SGControlSaturationBrightnessPicker::getSlider() const
{
    return m_slider.get();
}

SGPoint SGControlSaturationBrightnessPicker::getStartPos() const
{
    return m_startPos;
}

void SGControlSaturationBrightnessPicker::updateWithHSV(HSV hsv)
{
    if (!m_background)
    {
        return;
    }
    // Saturation and value are replaced by 1, so a dark or pale colour still tints the disc with
    // its full hue.
    m_background->setColor(colorFromRGBA(SGControlUtils::RGBfromHSV(HSV{hsv.h, 1, 1})));
}

void SGControlSaturationBrightnessPicker::updateSliderWithHSV(HSV hsv)
{
    // This is the inverse of the reading in moveKnobTo, with saturation growing to the left. In a
    // box of 100, a saturation of 0.25 and a value of 0.5 land 75 to the right of the box's corner
    // and 50 above it.
    const float left = m_startPos.x + m_boxPos;
    const float bottom = m_startPos.y + m_boxPos;
    moveKnobTo(SGPoint(left + m_boxSize * static_cast<float>(1 - hsv.s),
                       bottom + m_boxSize * static_cast<float>(hsv.v)));
}

void SGControlSaturationBrightnessPicker::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    if (m_slider)
    {
        m_slider->setOpacity(enabled ? 255 : kControlDisabledOpacity);
    }
}

SGRect SGControlSaturationBrightnessPicker::getCascadeBoundingBox()
{
    return pickerTouchBox(SGControl::getCascadeBoundingBox(), this, m_background.get());
}

bool SGControlSaturationBrightnessPicker::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isEnabled() || !isVisible())
    {
        return false;
    }
    // A press off the disc returns false, so the picker does not claim that touch.
    return pickAt(getTouchLocation(touch));
}

void SGControlSaturationBrightnessPicker::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    // The result is ignored on purpose of dragging: while the finger is off the disc the knob and
    // values stay put, and they follow again once it returns.
    pickAt(getTouchLocation(touch));
}

SGPoint SGControlSaturationBrightnessPicker::discCentre() const
{
    // Dereferences m_background, as discRadius does, so callers check it first.
    const SGSize size = m_background->boundingBox().size;
    return SGPoint(m_startPos.x + size.width * 0.5f, m_startPos.y + size.height * 0.5f);
}

float SGControlSaturationBrightnessPicker::discRadius() const
{
    return m_background->boundingBox().size.width * 0.5f;
}

void SGControlSaturationBrightnessPicker::moveKnobTo(SGPoint location)
{
    // A picker that never got its parts, or whose disc is too small for a box, keeps its values
    // rather than dividing by a zero box.
    if (!m_background || m_boxSize <= 0)
    {
        return;
    }
    const SGPoint centre = discCentre();
    const float radius = discRadius();
    const float dx = location.x - centre.x;
    const float dy = location.y - centre.y;
    // The direction from the centre is kept and only the distance is cut. With a radius of 100, an
    // offset of (120, 160) is 200 long and becomes (60, 80).
    if (std::hypot(dx, dy) > radius)
    {
        const float angle = std::atan2(dy, dx);
        location = SGPoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    m_slider->setPosition(location);

    // The box reaches one point less far to the right than to the top.
    const float left = m_startPos.x + m_boxPos;
    const float bottom = m_startPos.y + m_boxPos;
    // Only the values are limited to the box; the knob has already been placed and may stand
    // outside it on the disc. In a box of 100, x stops at 99, so the lowest saturation is 0.01,
    // while the brightness reaches both 0 and 1.
    const float x = std::clamp(location.x, left, left + m_boxSize - 1);
    const float y = std::clamp(location.y, bottom, bottom + m_boxSize);
    // The differences are zero or negative after the clamp, hence the absolute values. A point 30
    // right and 40 up in a box of 100 reads as saturation 0.7 and brightness 0.4.
    m_saturation = 1.0f - std::fabs((left - x) / m_boxSize);
    m_brightness = std::fabs((bottom - y) / m_boxSize);
}

bool SGControlSaturationBrightnessPicker::pickAt(SGPoint location)
{
    if (!m_background)
    {
        return false;
    }
    const SGPoint centre = discCentre();
    // A point exactly on the rim still counts as on the disc.
    if (std::hypot(location.x - centre.x, location.y - centre.y) > discRadius())
    {
        return false;
    }
    moveKnobTo(location);
    // Sent after the knob has moved, so a listener that reads the picker gets the new saturation
    // and brightness.
    sendActionsForControlEvents(SGControlEventValueChanged);
    return true;
}

} // namespace engine2d::extension

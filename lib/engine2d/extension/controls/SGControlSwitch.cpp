/*
 * Turns touches into an on/off state and leaves the picture to an SGControlSwitchSprite child. A
 * touch records the gap between finger and slider, moves drag the slider along at that gap, and
 * lifting picks a side and goes through setOn, which stores the state, moves the slider and sends
 * the event. m_hasMoved, cleared as a touch begins, tells a tap from a drag. initWithMask must
 * succeed before setOn or a touch, since both use the picture unchecked.
 */
#include "extension/controls/SGControlSwitch.h"

#include "core/actions/SGActionTween.h"
#include "core/layers/create_initialised.h"
#include "extension/controls/control_colours.h"

namespace engine2d::extension
{
namespace
{

constexpr float kSlideSeconds = 0.2f;

} // namespace

SGControlSwitch::SGControlSwitch() = default;

SGControlSwitch::~SGControlSwitch() = default;

SGControlSwitch* SGControlSwitch::create(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                         SGSprite* thumb)
{
    return create(mask, onSprite, offSprite, thumb, nullptr, nullptr);
}

SGControlSwitch* SGControlSwitch::create(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                         SGSprite* thumb, SGLabelTTF* onLabel, SGLabelTTF* offLabel)
{
    return createInitialised<SGControlSwitch>(
        [&](SGControlSwitch* control)
        { return control->initWithMask(mask, onSprite, offSprite, thumb, onLabel, offLabel); });
}

bool SGControlSwitch::initWithMask(SGSprite* mask, SGSprite* onSprite, SGSprite* offSprite,
                                   SGSprite* thumb, SGLabelTTF* onLabel, SGLabelTTF* offLabel)
{
    if (!SGControl::init())
    {
        return false;
    }
    setTouchEnabled(true);
    // Matches the picture, whose slider starts at the on position; set directly, so no event is
    // sent.
    m_isOn = true;
    m_switchSprite = Retained<SGControlSwitchSprite>::adopt(new SGControlSwitchSprite());
    if (!m_switchSprite->initWithMask(mask, onSprite, offSprite, thumb, onLabel, offLabel))
    {
        return false;
    }
    const SGSize size = m_switchSprite->getContentSize();
    m_switchSprite->setPosition(SGPoint(size.width / 2, size.height / 2));
    addChild(m_switchSprite.get());
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setContentSize(size);
    return true;
}

void SGControlSwitch::setOn(bool isOn)
{
    setOn(isOn, false);
}

// The state changes and the event goes out at once, so during an animated slide isOn already gives
// the new side. Setting the present value again still sends the event.
void SGControlSwitch::setOn(bool isOn, bool animated)
{
    m_isOn = isOn;
    const float target = isOn ? m_switchSprite->getOnPosition() : m_switchSprite->getOffPosition();
    if (animated)
    {
        slideTo(target);
    }
    else
    {
        m_switchSprite->setSliderXPosition(target);
    }
    sendActionsForControlEvents(SGControlEventValueChanged);
}

void SGControlSwitch::slideTo(float target)
{
    // Each tween step reaches setSliderXPosition through updateTweenAction. Starting from the
    // current position keeps the thumb from jumping after a drag.
    m_switchSprite->runAction(SGActionTween::create(kSlideSeconds, "sliderXPosition",
                                                    m_switchSprite->getSliderXPosition(), target));
}

bool SGControlSwitch::isOn() const
{
    return m_isOn;
}

bool SGControlSwitch::hasMoved() const
{
    return m_hasMoved;
}

SGControlSwitchSprite* SGControlSwitch::getSwitchSprite() const
{
    return m_switchSprite.get();
}

void SGControlSwitch::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    // Covers calls made before initWithMask has created the picture.
    if (m_switchSprite)
    {
        m_switchSprite->setOpacity(enabled ? 255 : kControlDisabledOpacity);
    }
}

bool SGControlSwitch::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
    {
        return false;
    }
    m_hasMoved = false;
    // Touching at x 90 with the slider at 0 stores 90; moving to 60 then asks for −30, which the
    // picture clamps to its range.
    m_initialTouchXPosition = getTouchLocation(touch).x - m_switchSprite->getSliderXPosition();
    m_switchSprite->getThumbSprite()->setColor(kControlPressedColor);
    m_switchSprite->needsLayout();
    return true;
}

void SGControlSwitch::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    m_hasMoved = true;
    m_switchSprite->setSliderXPosition(getTouchLocation(touch).x - m_initialTouchXPosition);
}

void SGControlSwitch::sgTouchEnded(SGTouch* touch, SGEvent* /*event*/)
{
    releaseThumb();
    if (m_hasMoved)
    {
        // The finger's place decides, not the slider's: with a width of 120, lifting at 60 or
        // beyond means on.
        const float half = m_switchSprite->getContentSize().width / 2;
        setOn(getTouchLocation(touch).x >= half, true);
    }
    else
    {
        setOn(!m_isOn, true);
    }
}

void SGControlSwitch::sgTouchCancelled(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    releaseThumb();
    // Dragging leaves m_isOn alone, so it still names the side held before the touch.
    slideTo(m_isOn ? m_switchSprite->getOnPosition() : m_switchSprite->getOffPosition());
}

void SGControlSwitch::releaseThumb()
{
    m_switchSprite->getThumbSprite()->setColor(kControlReleasedColor);
}

} // namespace engine2d::extension

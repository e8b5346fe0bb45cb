/*
 * Steps a number up or down from touches on two adjoining halves, repeatedly while held and once
 * more on release. choosePart records the half under the finger, and the scheduled update reads
 * that record to decide the direction, while the touch methods start and stop the schedule as the
 * finger enters and leaves. New values pass through setValueWithSendingEvent, which wraps or
 * clamps them and recolours the labels. That method uses both labels unchecked, so the initialiser
 * must have created them before a value or limit is set.
 */
#include "extension/controls/SGControlStepper.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/controls/SGControlUtils.h"
#include "extension/controls/control_colours.h"

namespace engine2d::extension
{
namespace
{

// The darker grey marks a half that can still step, the lighter one a half whose limit has been
// reached.
constexpr sgColor3B kStepPossibleColor{55, 55, 55};
constexpr sgColor3B kStepImpossibleColor{147, 147, 147};
constexpr float kRepeatIntervalSeconds = 0.15f;
constexpr float kRepeatDelaySeconds = 0.45f;
// Ticks are counted from 0. Those numbered 0, 3, 6 and 9 step, and from 12 on each one does, so
// the steps speed up from 0.45 to 0.15 seconds apart.
constexpr int kSlowRepeatTicks = 12;
constexpr int kSlowRepeatEvery = 3;

} // namespace

SGControlStepper::SGControlStepper() = default;

// The node's destructor takes the repeat off the scheduler.
SGControlStepper::~SGControlStepper() = default;

SGControlStepper* SGControlStepper::create(SGSprite* minusSprite, SGSprite* plusSprite)
{
    return createInitialised<SGControlStepper>(
        [&](SGControlStepper* stepper)
        { return stepper->initWithMinusAndPlusSprites(minusSprite, plusSprite); });
}

bool SGControlStepper::initWithMinusAndPlusSprites(SGSprite* minusSprite, SGSprite* plusSprite)
{
    if (minusSprite == nullptr || plusSprite == nullptr)
    {
        SGLogError("SGControlStepper: the %s sprite is missing",
                    minusSprite == nullptr ? "minus" : "plus");
        return false;
    }
    if (!SGControl::init())
    {
        return false;
    }
    setTouchEnabled(true);
    // The fields are written directly because the setters would recolour labels that do not exist
    // yet.
    m_doesAutorepeat = true;
    m_isContinuous = true;
    m_minimumValue = 0;
    m_maximumValue = 100;
    m_value = 0;
    m_stepValue = 1;
    m_doesWrap = false;
    ignoreAnchorPointForPosition(false);

    const SGSize minusSize = minusSprite->getContentSize();
    const SGSize plusSize = plusSprite->getContentSize();
    setMinusSprite(minusSprite);
    minusSprite->setPosition(SGPoint(minusSize.width / 2, minusSize.height / 2));
    addChild(minusSprite);
    setMinusLabel(SGLabelTTF::create("-", "CourierNewPSMT", 40));
    // The value starts at the minimum, so only the plus half begins in the colour for a possible
    // step.
    m_minusLabel->setColor(kStepImpossibleColor);
    m_minusLabel->setPosition(SGPoint(minusSize.width / 2, minusSize.height / 2));
    minusSprite->addChild(m_minusLabel.get());

    setPlusSprite(plusSprite);
    // The halves stand side by side: with a minus 40 wide and a plus 50 wide, the plus is centred
    // at x = 65. Using the minus's height for y lines up their middles.
    plusSprite->setPosition(SGPoint(minusSize.width + plusSize.width / 2, minusSize.height / 2));
    addChild(plusSprite);
    setPlusLabel(SGLabelTTF::create("+", "CourierNewPSMT", 40));
    m_plusLabel->setColor(kStepPossibleColor);
    m_plusLabel->setPosition(SGPoint(plusSize.width / 2, plusSize.height / 2));
    plusSprite->addChild(m_plusLabel.get());

    // Taken after both halves are placed, so the height covers the taller one.
    const SGRect box =
        SGControlUtils::SGRectUnion(minusSprite->boundingBox(), plusSprite->boundingBox());
    setContentSize(SGSize(minusSize.width + plusSize.width, box.size.height));
    return true;
}

void SGControlStepper::setWraps(bool wraps)
{
    m_doesWrap = wraps;
    // With wrapping on, neither limit stops a step, so both labels are set here once;
    // setValueWithSendingEvent leaves them alone in that mode.
    if (m_doesWrap)
    {
        m_minusLabel->setColor(kStepPossibleColor);
        m_plusLabel->setColor(kStepPossibleColor);
    }
    // When wrapping is switched off, this call gives the labels back the colours that fit the
    // value. It sends the change event as well.
    setValue(m_value);
}

void SGControlStepper::setMinimumValue(double value)
{
    m_minimumValue = value;
    // Brings a value that is now out of range back in. With a value of 5, a new minimum of 10
    // makes it 10, or the maximum when wrapping is on.
    setValue(m_value);
}

void SGControlStepper::setMaximumValue(double value)
{
    m_maximumValue = value;
    setValue(m_value);
}

void SGControlStepper::setValue(double value)
{
    setValueWithSendingEvent(value, true);
}

double SGControlStepper::getValue() const
{
    return m_value;
}

void SGControlStepper::setStepValue(double value)
{
    m_stepValue = value;
}

void SGControlStepper::setValueWithSendingEvent(double value, bool send)
{
    // Wrapping lands on the opposite limit and drops the overshoot: on 0 to 100, 98 plus a step of
    // 5 gives 103 and becomes 0. Without wrapping it becomes 100.
    if (value < m_minimumValue)
    {
        value = m_doesWrap ? m_maximumValue : m_minimumValue;
    }
    else if (value > m_maximumValue)
    {
        value = m_doesWrap ? m_minimumValue : m_maximumValue;
    }
    m_value = value;
    if (!m_doesWrap)
    {
        // Exact comparison of doubles works for a clamped value, since clamping assigns the limit
        // itself.
        m_minusLabel->setColor(m_value == m_minimumValue ? kStepImpossibleColor
                                                         : kStepPossibleColor);
        m_plusLabel->setColor(m_value == m_maximumValue ? kStepImpossibleColor
                                                        : kStepPossibleColor);
    }
    if (send)
    {
        sendActionsForControlEvents(SGControlEventValueChanged);
    }
}

bool SGControlStepper::isContinuous() const
{
    return m_isContinuous;
}

SGSprite* SGControlStepper::getMinusSprite() const
{
    return m_minusSprite.get();
}

void SGControlStepper::setMinusSprite(SGSprite* sprite)
{
    m_minusSprite.reset(sprite);
}

SGSprite* SGControlStepper::getPlusSprite() const
{
    return m_plusSprite.get();
}

void SGControlStepper::setPlusSprite(SGSprite* sprite)
{
    m_plusSprite.reset(sprite);
}

SGLabelTTF* SGControlStepper::getMinusLabel() const
{
    return m_minusLabel.get();
}

void SGControlStepper::setMinusLabel(SGLabelTTF* label)
{
    m_minusLabel.reset(label);
}

SGLabelTTF* SGControlStepper::getPlusLabel() const
{
    return m_plusLabel.get();
}

void SGControlStepper::setPlusLabel(SGLabelTTF* label)
{
    m_plusLabel.reset(label);
}

void SGControlStepper::update(float /*dt*/)
{
    ++m_autorepeatCount;
    if (m_autorepeatCount < kSlowRepeatTicks && m_autorepeatCount % kSlowRepeatEvery != 0)
    {
        return;
    }
    if (m_touchedPart == Part::kMinus)
    {
        // A repeat sends its event only for a continuous stepper; otherwise the value changes
        // silently until the release, which goes through setValue. With no half chosen, the tick
        // changes nothing.
        setValueWithSendingEvent(m_value - m_stepValue, m_isContinuous);
    }
    else if (m_touchedPart == Part::kPlus)
    {
        setValueWithSendingEvent(m_value + m_stepValue, m_isContinuous);
    }
}

void SGControlStepper::choosePart(SGPoint location)
{
    const float minusWidth = m_minusSprite->getContentSize().width;
    // The split lies at the minus sprite's right edge, and a point exactly on it belongs to the
    // plus. A half already at its limit is not chosen, so it gets neither the pressed tint nor
    // repeats.
    if (location.x < minusWidth && m_value > m_minimumValue)
    {
        m_touchedPart = Part::kMinus;
        m_minusSprite->setColor(kControlPressedColor);
        m_plusSprite->setColor(kControlReleasedColor);
    }
    else if (location.x >= minusWidth && m_value < m_maximumValue)
    {
        m_touchedPart = Part::kPlus;
        m_minusSprite->setColor(kControlReleasedColor);
        m_plusSprite->setColor(kControlPressedColor);
    }
    else
    {
        m_touchedPart = Part::kNone;
        releaseHalves();
    }
}

void SGControlStepper::releaseHalves()
{
    m_minusSprite->setColor(kControlReleasedColor);
    m_plusSprite->setColor(kControlReleasedColor);
}

void SGControlStepper::startAutorepeat()
{
    // update increments before it tests, so starting at -1 makes the first tick number 0, which
    // steps at once after the delay.
    m_autorepeatCount = -1;
    scheduleCallback(scheduleCallbackOf(&SGControlStepper::update), kRepeatIntervalSeconds,
                     kSGRepeatForever, kRepeatDelaySeconds);
}

void SGControlStepper::stopAutorepeat()
{
    // The callback must be the same one that startAutorepeat scheduled, or the repeat would keep
    // running.
    unscheduleCallback(scheduleCallbackOf(&SGControlStepper::update));
}

bool SGControlStepper::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
    {
        return false;
    }
    choosePart(getTouchLocation(touch));
    // Remembers that the finger is inside, so sgTouchMoved can tell a re-entry from a move within
    // the control.
    m_isTouchInside = true;
    if (m_doesAutorepeat)
    {
        startAutorepeat();
    }
    return true;
}

void SGControlStepper::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    if (isTouchInside(touch))
    {
        choosePart(getTouchLocation(touch));
        // The repeat is started only on re-entry. Restarting it on each move would reset the tick
        // count and begin the delay again, and a slightly moving finger might never get a step.
        if (!m_isTouchInside)
        {
            m_isTouchInside = true;
            if (m_doesAutorepeat)
            {
                startAutorepeat();
            }
        }
        return;
    }
    // Leaving the control clears the choice and stops the repeat; a release outside then adds no
    // step.
    m_isTouchInside = false;
    m_touchedPart = Part::kNone;
    releaseHalves();
    if (m_doesAutorepeat)
    {
        stopAutorepeat();
    }
}

void SGControlStepper::sgTouchEnded(SGTouch* touch, SGEvent* /*event*/)
{
    releaseHalves();
    if (m_doesAutorepeat)
    {
        stopAutorepeat();
    }
    // This step does not depend on the repeats: a tap shorter than the delay changes the value by
    // one step, and a long hold gets one more at its end. The half is found from the release
    // location, not from m_touchedPart, which may be none at a limit.
    if (isTouchInside(touch))
    {
        const SGPoint location = getTouchLocation(touch);
        const bool isMinus = location.x < m_minusSprite->getContentSize().width;
        setValue(m_value + (isMinus ? -m_stepValue : m_stepValue));
    }
}

void SGControlStepper::sgTouchCancelled(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    releaseHalves();
    stopAutorepeat();
    m_isTouchInside = false;
    // Unlike a release, a cancelled touch takes no final step; values already reached by repeating
    // stay.
    m_touchedPart = Part::kNone;
}

} // namespace engine2d::extension

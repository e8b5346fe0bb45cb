/*
 * Turns the angle a finger sweeps about the progress timer's position into a value within a range,
 * shown as a filled arc and a turned thumb. sgTouchBegan stores where the finger landed, and each
 * move measures its sweep from the location before it, so the knob turns with the finger instead
 * of jumping to it. Moves and the range setters all end in setValue, which clamps, redraws and
 * sends the change event. The initialiser has to store the timer and the thumb before that, since
 * setValue and the touch methods use them without a null check.
 */
#include "extension/controls/SGControlPotentiometer.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/controls/control_colours.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{
namespace
{

constexpr double kPi = 3.141592653589793;

// Angle of q seen from p, measured from the upward direction, clockwise positive.
double angleFromUp(SGPoint p, SGPoint q)
{
    // x comes before y, the reverse of the usual atan2(y, x): this puts zero straight up and makes
    // the right side positive. A q directly to the right of p gives atan2(1, 0), a quarter turn in
    // radians.
    return std::atan2(static_cast<double>(q.x - p.x), static_cast<double>(q.y - p.y));
}

} // namespace

SGControlPotentiometer::SGControlPotentiometer() = default;

SGControlPotentiometer::~SGControlPotentiometer() = default;

SGControlPotentiometer* SGControlPotentiometer::create(const char* trackFile,
                                                       const char* progressFile,
                                                       const char* thumbFile)
{
    SGSprite* track = SGSprite::create(trackFile);
    SGSprite* thumb = SGSprite::create(thumbFile);
    SGSprite* progressSprite = SGSprite::create(progressFile);
    // A progress image that failed to load leaves the timer null, and the initialiser then reports
    // it as missing.
    SGProgressTimer* progress =
        progressSprite != nullptr ? SGProgressTimer::create(progressSprite) : nullptr;
    return createInitialised<SGControlPotentiometer>(
        [&](SGControlPotentiometer* knob)
        { return knob->initWithTrackAndProgressAndThumb(track, progress, thumb); });
}

bool SGControlPotentiometer::initWithTrackAndProgressAndThumb(SGSprite* track,
                                                              SGProgressTimer* progress,
                                                              SGSprite* thumb)
{
    if (track == nullptr || progress == nullptr || thumb == nullptr)
    {
        SGLogError("SGControlPotentiometer: the %s is missing",
                    track == nullptr ? "track" : (progress == nullptr ? "progress" : "thumb"));
        return false;
    }
    if (!SGControl::init())
    {
        return false;
    }
    setTouchEnabled(true);
    // Both members must be stored before setValue(0) below, which dereferences them.
    setProgressTimer(progress);
    setThumbSprite(thumb);
    // Touch angles are measured about the timer's position, so the thumb has to turn about the
    // same point.
    thumb->setPosition(progress->getPosition());
    addChild(thumb, 2);
    addChild(progress, 1);
    addChild(track);
    setContentSize(track->getContentSize());
    // Until here both limits are zero, and setValue would divide zero by zero.
    m_minimumValue = 0;
    m_maximumValue = 1;
    setValue(0);
    return true;
}

void SGControlPotentiometer::setValue(float value)
{
    value = std::max(value, m_minimumValue);
    value = std::min(value, m_maximumValue);
    m_value = value;
    // With a range of 0 to 10, a value of 2.5 gives 0.25: the arc fills to 25 percent and the
    // thumb turns to 90 degrees.
    const float percent = (value - m_minimumValue) / (m_maximumValue - m_minimumValue);
    m_progressTimer->setPercentage(percent * 100.0f);
    m_thumbSprite->setRotation(percent * 360.0f);
    sendActionsForControlEvents(SGControlEventValueChanged);
}

float SGControlPotentiometer::getValue() const
{
    return m_value;
}

void SGControlPotentiometer::setMinimumValue(float value)
{
    m_minimumValue = value;
    // A minimum of 5 set against a maximum of 1 moves the maximum to 6, so setValue has a range to
    // divide by.
    if (m_minimumValue >= m_maximumValue)
    {
        m_maximumValue = m_minimumValue + 1.0f;
    }
    setValue(m_maximumValue);
}

float SGControlPotentiometer::getMinimumValue() const
{
    return m_minimumValue;
}

void SGControlPotentiometer::setMaximumValue(float value)
{
    m_maximumValue = value;
    if (m_maximumValue <= m_minimumValue)
    {
        m_minimumValue = m_maximumValue - 1.0f;
    }
    setValue(m_minimumValue);
}

float SGControlPotentiometer::getMaximumValue() const
{
    return m_maximumValue;
}

SGSprite* SGControlPotentiometer::getThumbSprite() const
{
    return m_thumbSprite.get();
}

void SGControlPotentiometer::setThumbSprite(SGSprite* sprite)
{
    m_thumbSprite.reset(sprite);
}

SGProgressTimer* SGControlPotentiometer::getProgressTimer() const
{
    return m_progressTimer.get();
}

void SGControlPotentiometer::setProgressTimer(SGProgressTimer* timer)
{
    m_progressTimer.reset(timer);
}

SGPoint SGControlPotentiometer::getPreviousLocation() const
{
    return m_previousLocation;
}

void SGControlPotentiometer::setPreviousLocation(SGPoint location)
{
    m_previousLocation = location;
}

void SGControlPotentiometer::setEnabled(bool enabled)
{
    SGControl::setEnabled(enabled);
    // The thumb is empty until the initialiser stores it, and this method can be called before
    // then.
    if (m_thumbSprite)
    {
        m_thumbSprite->setOpacity(enabled ? 255 : kControlDisabledOpacity);
    }
}

bool SGControlPotentiometer::isTouchInside(SGTouch* touch)
{
    const SGPoint centre = m_progressTimer->getPosition();
    const SGPoint location = getTouchLocation(touch);
    // The circle is as wide as the shorter side of the content: 100 by 80 gives a radius of 40.
    const float distance = std::hypot(location.x - centre.x, location.y - centre.y);
    const SGSize size = getContentSize();
    return distance < std::min(size.width, size.height) / 2;
}

bool SGControlPotentiometer::sgTouchBegan(SGTouch* touch, SGEvent* /*event*/)
{
    if (!isTouchInside(touch) || !isEnabled() || !isVisible())
    {
        return false;
    }
    // Pressing alone leaves the value as it is; this is the starting point the first move is
    // measured from.
    m_previousLocation = getTouchLocation(touch);
    setSelected(true);
    m_thumbSprite->setColor(kControlPressedColor);
    return true;
}

void SGControlPotentiometer::sgTouchMoved(SGTouch* touch, SGEvent* /*event*/)
{
    const SGPoint location = getTouchLocation(touch);
    const SGPoint centre = m_progressTimer->getPosition();
    // Each angle lies between -180 and 180 degrees, with the break straight below the centre. A
    // finger passing there from 170 to -170 yields -340, which the second branch below turns into
    // 20.
    double angle =
        (angleFromUp(centre, location) - angleFromUp(centre, m_previousLocation)) * 180.0 / kPi;
    // The shorter way round: crossing the top does not jump by a whole turn.
    if (angle > 180.0)
    {
        angle -= 360.0;
    }
    else if (angle < -180.0)
    {
        angle += 360.0;
    }
    // A quarter turn over a range of 0 to 10 adds 2.5. Sweep beyond a limit is dropped by the
    // clamp and not stored, so turning back takes effect at once.
    setValue(static_cast<float>(m_value + angle / 360.0 * (m_maximumValue - m_minimumValue)));
    m_previousLocation = location;
}

void SGControlPotentiometer::sgTouchEnded(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    releaseThumb();
}

void SGControlPotentiometer::sgTouchCancelled(SGTouch* /*touch*/, SGEvent* /*event*/)
{
    releaseThumb();
}

void SGControlPotentiometer::releaseThumb()
{
    m_thumbSprite->setColor(kControlReleasedColor);
    setSelected(false);
}

} // namespace engine2d::extension

/*
 * Keeps three flags in step with the registrations at the touch, accelerometer and keypad
 * dispatchers. Each setter returns early for an unchanged flag, so the receiver is added or
 * removed once per change. The touch and keypad setters store the flag before they look for a
 * dispatcher. A new touch mode or priority goes through reregisterTouch, which renews a
 * registration that is enabled. disableInput runs all three setters with false; the destructor
 * relies on it, and derived classes may call it earlier.
 */
#include "extension/scene/components/SGInputDelegate.h"

#include "core/device/AccelerometerDispatcher.h"
#include "core/device/SGAccelerometer.h"
#include "core/director/SGDirector.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/touch/SGTouchDispatcher.h"

namespace engine2d::extension
{

namespace
{

// Null without a director: input is never registered then, and nothing needs removing.
SGTouchDispatcher* touchDispatcher()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getTouchDispatcher() : nullptr;
}

SGKeypadDispatcher* keypadDispatcher()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getKeypadDispatcher() : nullptr;
}

} // namespace

SGInputDelegate::~SGInputDelegate()
{
    // During destruction the virtual setters resolve to this class's versions, so overrides in
    // derived classes don't run here.
    disableInput();
}

bool SGInputDelegate::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    return true;
}

void SGInputDelegate::onAcceleration(SGAcceleration* sample)
{
}

bool SGInputDelegate::isTouchEnabled() const
{
    return m_isTouchEnabled;
}

void SGInputDelegate::setTouchEnabled(bool enabled)
{
    if (enabled == m_isTouchEnabled)
    {
        return;
    }
    m_isTouchEnabled = enabled;
    SGTouchDispatcher* dispatcher = touchDispatcher();
    if (dispatcher == nullptr)
    {
        return;
    }
    if (!enabled)
    {
        // Removal needs neither mode nor priority, which setTouchMode and setTouchPriority have
        // already overwritten when they get here.
        dispatcher->removeDelegate(this);
    }
    else if (m_touchMode != 0)
    {
        dispatcher->addTargetedDelegate(this, m_touchPriority, true);
    }
    else
    {
        dispatcher->addStandardDelegate(this, 0);
    }
}

bool SGInputDelegate::isAccelerometerEnabled() const
{
    return m_isAccelerometerEnabled;
}

void SGInputDelegate::setAccelerometerEnabled(bool enabled)
{
    if (enabled == m_isAccelerometerEnabled)
    {
        return;
    }
    m_isAccelerometerEnabled = enabled;
    AccelerometerDispatcher* dispatcher = AccelerometerDispatcher::sharedAccelerometerDispather();
    if (enabled)
    {
        dispatcher->addDelegate(this);
    }
    else if (dispatcher->getDelegate() == this)
    {
        // Another receiver that took the samples since keeps them.
        dispatcher->addDelegate(nullptr);
    }
}

bool SGInputDelegate::isKeypadEnabled() const
{
    return m_isKeypadEnabled;
}

void SGInputDelegate::setKeypadEnabled(bool enabled)
{
    if (enabled == m_isKeypadEnabled)
    {
        return;
    }
    m_isKeypadEnabled = enabled;
    SGKeypadDispatcher* dispatcher = keypadDispatcher();
    if (dispatcher == nullptr)
    {
        return;
    }
    if (enabled)
    {
        dispatcher->addDelegate(this);
    }
    else
    {
        dispatcher->removeDelegate(this);
    }
}

void SGInputDelegate::setTouchMode(int mode)
{
    if (mode != m_touchMode)
    {
        m_touchMode = mode;
        reregisterTouch();
    }
}

int SGInputDelegate::getTouchMode() const
{
    return m_touchMode;
}

void SGInputDelegate::setTouchPriority(int priority)
{
    if (priority != m_touchPriority)
    {
        // In touch mode 0 the renewed registration still uses priority 0; the stored value counts
        // once the mode is something else.
        m_touchPriority = priority;
        reregisterTouch();
    }
}

int SGInputDelegate::getTouchPriority() const
{
    return m_touchPriority;
}

void SGInputDelegate::disableInput()
{
    setTouchEnabled(false);
    setAccelerometerEnabled(false);
    setKeypadEnabled(false);
}

void SGInputDelegate::reregisterTouch()
{
    if (m_isTouchEnabled)
    {
        // Switching off first is needed: with the flag already true, setTouchEnabled(true) alone
        // would return early and the old registration would stay.
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

} // namespace engine2d::extension

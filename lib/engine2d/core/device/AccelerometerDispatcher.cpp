/*
 * Holds one receiver and passes it each sample with x and y adjusted to the current orientation,
 * while z and the timestamp go through unchanged. Receiver, orientation and interval live in one
 * shared instance, which reset returns to its defaults.
 */
#include "core/device/AccelerometerDispatcher.h"

namespace engine2d
{

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather()
{
    static AccelerometerDispatcher dispatcher;
    return &dispatcher;
}

void AccelerometerDispatcher::addDelegate(SGAccelerometerDelegate* delegate)
{
    // Replaces the earlier receiver. It is not owned, so it must be unset here before it is
    // destroyed.
    m_delegate = delegate;
}

SGAccelerometerDelegate* AccelerometerDispatcher::getDelegate() const
{
    return m_delegate;
}

void AccelerometerDispatcher::setAccelerometerInterval(float seconds)
{
    m_interval = seconds;
}

float AccelerometerDispatcher::getAccelerometerInterval() const
{
    return m_interval;
}

void AccelerometerDispatcher::didAccelerate(double x, double y, double z, double timestamp)
{
    if (m_delegate == nullptr)
    {
        return;
    }
    m_acceleration.x = x;
    m_acceleration.y = y;
    m_acceleration.z = z;
    m_acceleration.timestamp = timestamp;
    // The cases read the parameters, not the fields being overwritten. Landscape left turns (0.5,
    // -1) into (-1, -0.5).
    switch (m_orientation)
    {
    case InterfaceOrientation::kPortraitUpsideDown:
        m_acceleration.x = -y;
        m_acceleration.y = -x;
        break;
    case InterfaceOrientation::kLandscapeRight:
        m_acceleration.x = -y;
        m_acceleration.y = x;
        break;
    case InterfaceOrientation::kLandscapeLeft:
        m_acceleration.x = y;
        m_acceleration.y = -x;
        break;
    default:
        break;
    }
    // The receiver gets a pointer to a field the next sample overwrites, so it must copy what it
    // wants to keep.
    m_delegate->onAcceleration(&m_acceleration);
}

void AccelerometerDispatcher::setOrientation(InterfaceOrientation orientation)
{
    m_orientation = orientation;
}

void AccelerometerDispatcher::reset()
{
    m_delegate = nullptr;
    m_acceleration = SGAcceleration();
    m_interval = 0.0f;
    m_orientation = InterfaceOrientation::kPortrait;
}

} // namespace engine2d

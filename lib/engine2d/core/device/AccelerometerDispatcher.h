#pragma once

#include "core/input/SGAccelerometerDelegate.h"

namespace engine2d
{

// Screen orientations the accelerometer corrects its axes for.
enum class InterfaceOrientation
{
    kPortrait = 1,
    kPortraitUpsideDown = 2,
    kLandscapeRight = 3,
    kLandscapeLeft = 4,
};

// The bridge between the device's accelerometer and the engine: it keeps one receiver and
// hands it each sample with the axes turned to the screen's orientation. A desktop has no
// accelerometer, so samples come only from didAccelerate (tests, or a device source that
// may be added). Main thread only.
class AccelerometerDispatcher
{
public:
    // Created on first use.
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    // Null stops the delivery of samples.
    void addDelegate(SGAccelerometerDelegate* delegate);
    SGAccelerometerDelegate* getDelegate() const;
    void setAccelerometerInterval(float seconds);
    float getAccelerometerInterval() const;

    // One raw sample: corrected for the orientation and handed to the receiver, if any.
    void didAccelerate(double x, double y, double z, double timestamp);

    // Portrait unless changed; a desktop screen never turns.
    void setOrientation(InterfaceOrientation orientation);

    // Back to the state after creation.
    void reset();

private:
    AccelerometerDispatcher() = default;

    SGAccelerometerDelegate* m_delegate = nullptr;
    SGAcceleration m_acceleration;
    float m_interval = 0.0f;
    InterfaceOrientation m_orientation = InterfaceOrientation::kPortrait;
};

} // namespace engine2d

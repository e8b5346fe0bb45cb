#pragma once

namespace engine2d
{

// One accelerometer sample: acceleration along each axis in units of gravity, and the
// sample's time in seconds.
struct SGAcceleration
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// Receiver of accelerometer samples.
class SGAccelerometerDelegate
{
public:
    virtual ~SGAccelerometerDelegate() = default;

    virtual void onAcceleration(SGAcceleration* sample) = 0;
};

} // namespace engine2d

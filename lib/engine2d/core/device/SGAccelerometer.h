#pragma once

namespace engine2d
{

class SGAccelerometerDelegate;

// The director's handle on the accelerometer; forwards to the shared accelerometer
// dispatcher.
class SGAccelerometer
{
public:
    // Null stops the samples.
    void setDelegate(SGAccelerometerDelegate* delegate);
    void setAccelerometerInterval(float seconds);
};

} // namespace engine2d

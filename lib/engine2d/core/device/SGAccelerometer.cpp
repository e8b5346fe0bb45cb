/*
 * Passes the receiver and the interval on to the shared dispatcher and keeps no state, so separate
 * instances act on the same receiver.
 */
#include "core/device/SGAccelerometer.h"

#include "core/device/AccelerometerDispatcher.h"

namespace engine2d
{

void SGAccelerometer::setDelegate(SGAccelerometerDelegate* delegate)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

void SGAccelerometer::setAccelerometerInterval(float seconds)
{
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(seconds);
}

} // namespace engine2d

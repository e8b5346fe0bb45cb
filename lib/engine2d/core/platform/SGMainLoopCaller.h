#pragma once

namespace engine2d
{

// The platform's frame driver: calls the director's frameTick, with the GL context current,
// on every n-th display refresh, n being the whole part of the animation interval × 60.
class SGMainLoopCaller
{
public:
    virtual ~SGMainLoopCaller() = default;

    // Starts a fresh schedule with the current interval, replacing a running one.
    virtual void startMainLoop() = 0;
    // Takes the interval and starts a fresh schedule with it.
    virtual void setAnimationInterval(double seconds) = 0;
};

} // namespace engine2d

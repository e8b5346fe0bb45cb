#pragma once

#include "core/platform/SGMainLoopCaller.h"
#include "core/platform/linux/FramePacer.h"

namespace engine2d
{

class FrameClock;

// The frame driver of the Linux main loop: a frame pacer whose every frame makes the shared
// view's GL context current and ticks the director. One process-wide instance, which is the
// application's main-loop caller while it exists. Main thread only.
class SGDirectorCaller : public SGMainLoopCaller
{
public:
    // Created on first use, on the clock given to setClock.
    static SGDirectorCaller* sharedDirectorCaller();
    // The caller when one exists; never creates one.
    static SGDirectorCaller* currentDirectorCaller();
    // Destroys the shared caller; its frames stop for good. Safe from inside a frame.
    static void destroy();
    // Not owned; null for the steady clock. Used by callers made afterwards.
    static void setClock(FrameClock* clock);

    ~SGDirectorCaller() override;

    void startMainLoop() override;
    // Refreshes per frame from the seconds (at least 1), then a fresh schedule.
    void setAnimationInterval(double seconds) override;
    // One frame: the view's context current, then the director's frameTick. Touches nothing
    // of the caller afterwards: the tick may destroy it.
    void doCaller();

    int getInterval() const;
    void setInterval(int refreshes);
    FramePacer& getPacer();
    FrameClock& getClock();

private:
    explicit SGDirectorCaller(FrameClock& clock);

    FrameClock& m_clock;
    FramePacer m_pacer;
};

} // namespace engine2d

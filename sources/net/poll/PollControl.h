#pragma once

#include "net/poll/PollIO.h"

#include <atomic>

namespace GNET
{

// The wake-up signal of the network thread: an event counter whose readiness ends the
// thread's wait. A signal is written only while none is pending, so any number of wake-ups
// before the thread runs cost one write and one read. It lives for the rest of the process
// once the first poll has made it.
class PollControl : public PollIO
{
public:
    // Creates the non-blocking event counter and registers it for reading. Returns it, or
    // null when none could be made (the engine then only wakes by time-out).
    static PollControl* Init();

    // Any thread: makes the descriptor readable unless a signal is pending. True when this
    // call wrote the signal.
    bool Signal();
    // Consumes the pending signal. Work handed over before a signal is seen by the network
    // thread after this returns, so a signal skipped as pending is never lost.
    void PollIn() override;

private:
    explicit PollControl(int descriptor);

    std::atomic<bool> m_isPending{false};
};

} // namespace GNET

#pragma once

namespace aio
{

// A task for the network thread. The queue that owns it runs it once, or drops it unrun when
// the thread stops first.
class Runnable
{
public:
    virtual ~Runnable() = default;

    virtual void run() = 0;
    // Called instead of run for a task dropped without running.
    virtual void drop()
    {
    }
};

} // namespace aio

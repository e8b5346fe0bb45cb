#pragma once

#include <atomic>
#include <thread>

namespace aio
{

// A thread object: start runs run() on a new thread, stop asks it to end, join waits.
class Thread
{
public:
    virtual ~Thread();

    virtual bool isRunning() const;
    // Clears the running flag; run() checks it on every turn.
    virtual void stop();
    // Sets the running flag and starts a new thread. Refuses (false) while a thread started
    // earlier has not been joined.
    virtual bool start();
    // Waits for the thread; does nothing when none was started.
    virtual void join();

protected:
    virtual void run() = 0;

private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};

} // namespace aio

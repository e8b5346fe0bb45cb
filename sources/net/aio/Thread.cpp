/*
 * Wraps a std::thread with an atomic flag that asks its loop to end; stop only clears the flag, so
 * join must follow it.
 */
#include "net/aio/Thread.h"

#include "core/log/SGLog.h"

#include <system_error>

namespace aio
{

Thread::~Thread()
{
    Thread::stop();
    Thread::join();
}

bool Thread::isRunning() const
{
    return m_running.load();
}

void Thread::stop()
{
    m_running.store(false);
}

bool Thread::start()
{
    if (m_thread.joinable())
    {
        return false;
    }
    // Set before the thread exists, or run() could see false and end at once.
    m_running.store(true);
    try
    {
        m_thread = std::thread([this] { run(); });
    }
    catch (const std::system_error& e)
    {
        engine2d::SGLogError("thread: start failed: %s", e.what());
        m_running.store(false);
        return false;
    }
    return true;
}

void Thread::join()
{
    // A thread cannot join itself, so a call from run() returns at once.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
    {
        m_thread.join();
    }
}

} // namespace aio

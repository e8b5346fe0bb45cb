#include "net/aio/Engine.h"

#include "net/poll/PollIO.h"
#include "net/poll/Timer.h"

#include "core/log/SGLog.h"

#include <exception>

namespace aio
{

Engine::~Engine()
{
    stop();
}

bool Engine::start()
{
    if (!isRunning())
    {
        GNET::PollIO::Prepare();
        Thread::start();
    }
    return true;
}

void Engine::stop()
{
    Thread::stop();
    GNET::PollIO::ForceWakeUp();
    join();
    m_tasks.clear();
}

void Engine::addTask(std::unique_ptr<Runnable> task)
{
    m_tasks.addTask(std::move(task));
    // The thread may be between its task run and its next wait: the signal must be given
    // even when it is not waiting yet, or the task would sleep through a whole time-out.
    GNET::PollIO::ForceWakeUp();
}

void Engine::run()
{
    while (isRunning())
    {
        try
        {
            GNET::PollIO::Poll(kPollTimeoutMs);
            GNET::Timer::Update();
            m_tasks.runTasks();
        }
        catch (const std::exception& e)
        {
            engine2d::SGLogError("network thread: %s", e.what());
        }
    }
}

} // namespace aio

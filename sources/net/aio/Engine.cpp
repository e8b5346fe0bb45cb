#include "net/aio/Engine.h"

#include "net/aio/ConnectTask.h"
#include "net/poll/PollIO.h"
#include "net/poll/Timer.h"
#include "net/session/ConnectManager.h"

#include "core/log/SGLog.h"

#include <cstdlib>
#include <exception>

namespace aio
{

namespace
{

void stopAtExit()
{
    Engine::getInstance().stop();
}

} // namespace

Engine& Engine::getInstance()
{
    static Engine engine;
    // Registered after the engine (and the manager it uses) is built, so it runs before
    // either is destroyed: no network thread outlives them.
    static const bool hooked = std::atexit(stopAtExit) == 0;
    (void)hooked;
    return engine;
}

Engine::Engine()
{
    // Built first, destroyed last: the network thread reports to it until it is joined.
    ConnectManager::getInstance();
}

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
    ConnectManager::getInstance().close();
    Thread::stop();
    GNET::PollIO::ForceWakeUp();
    join();
    m_tasks.clear();
}

void Engine::addTask(Runnable* task)
{
    m_tasks.addTask(task);
    // The thread may be between its task run and its next wait: the signal must be given
    // even when it is not waiting yet, or the task would sleep through a whole time-out.
    GNET::PollIO::ForceWakeUp();
}

void Engine::addConnectTask(const GNET::Connector& connector)
{
    addTask(new ConnectTask(connector));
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
            engine2d::SGLogFormat("network thread: %s", e.what());
        }
    }
}

} // namespace aio

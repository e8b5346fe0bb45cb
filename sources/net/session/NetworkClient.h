#pragma once

#include "net/aio/Engine.h"
#include "net/session/ConnectManager.h"

namespace aio
{

// The game client's network: the network thread and the manager of the sessions it runs,
// built together and ended in one order. The engine is built first, since the manager queues
// its tasks there; the destructor stops the thread before either member goes, so no session
// reports to a destroyed manager. Everything else the thread touches (the poll engine, the
// timer list, the transform prototypes) lives for the whole process.
class NetworkClient
{
public:
    // The process-wide client, built on first use.
    static NetworkClient& getInstance();

    ConnectManager& getManager()
    {
        return m_manager;
    }
    Engine& getEngine()
    {
        return m_engine;
    }

    // Starts the network thread unless it runs; reports success (true) either way.
    bool start();
    // Closes the current session, ends and joins the thread and drops the queued tasks (a
    // dropped connect reports its attempt aborted). Harmless when the thread never started.
    void stop();

private:
    NetworkClient();
    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    Engine m_engine;
    ConnectManager m_manager;
};

} // namespace aio

#pragma once

#include "net/aio/TaskQueue.h"
#include "net/aio/Thread.h"

namespace GNET
{
struct Connector;
}

namespace aio
{

// The network thread: every turn polls the descriptors (1000 ms at most), runs the timer
// hook and the queued tasks. A process-wide singleton; the thread is stopped and joined by an
// exit hook before static objects are destroyed.
class Engine : public Thread
{
public:
    static constexpr int kPollTimeoutMs = 1000;

    static Engine& getInstance();

    // Starts the thread unless it runs; reports success (true) either way.
    bool start() override;
    // Closes the current session, ends and joins the thread and drops the queued tasks.
    // Harmless when the thread was never started.
    void stop() override;

    // Any thread: queues a task and wakes the network thread. Takes ownership.
    void addTask(Runnable* task);
    void addConnectTask(const GNET::Connector& connector);

protected:
    void run() override;

private:
    Engine();
    ~Engine() override;

    TaskQueue m_tasks;
};

} // namespace aio

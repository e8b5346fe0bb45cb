#pragma once

#include "net/aio/Runnable.h"
#include "net/aio/TaskQueue.h"
#include "net/aio/Thread.h"

#include <memory>

namespace aio
{

// The network thread: every turn polls the descriptors (1000 ms at most), runs the timer
// hook and the queued tasks. Its owner decides when it starts and stops; the destructor
// stops it.
class Engine : public Thread
{
public:
    static constexpr int kPollTimeoutMs = 1000;

    Engine() = default;
    ~Engine() override;

    // Starts the thread unless it runs; reports success (true) either way.
    bool start() override;
    // Ends and joins the thread and drops the queued tasks. Harmless when the thread was
    // never started.
    void stop() override;

    // Any thread: queues a task and wakes the network thread.
    void addTask(std::unique_ptr<Runnable> task);

protected:
    void run() override;

private:
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TaskQueue m_tasks;
};

} // namespace aio

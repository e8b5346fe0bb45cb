#pragma once

#include "net/aio/Runnable.h"

#include <memory>
#include <mutex>
#include <vector>

namespace aio
{

// Tasks handed from any thread to the network thread. Tasks run outside the mutex, so a task
// may queue further tasks (they run on the next turn).
class TaskQueue
{
public:
    ~TaskQueue();

    void addTask(std::unique_ptr<Runnable> task);
    // Network thread: runs and frees every task queued so far, in order.
    void runTasks();
    // Drops every queued task without running it.
    void clear();

private:
    std::vector<std::unique_ptr<Runnable>> takeAll();

    std::mutex m_lock;
    std::vector<std::unique_ptr<Runnable>> m_tasks;
};

} // namespace aio

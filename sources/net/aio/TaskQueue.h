#pragma once

#include "net/aio/Runnable.h"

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

    // Takes ownership of the task.
    void addTask(Runnable* task);
    // Network thread: runs and destroys every task queued so far, in order.
    void runTasks();
    // Destroys every queued task without running it.
    void clear();

private:
    std::vector<Runnable*> takeAll();

    std::mutex m_lock;
    std::vector<Runnable*> m_tasks;
};

} // namespace aio

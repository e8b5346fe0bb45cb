/*
 * Collects tasks under a mutex and hands them over as whole batches, to be run or dropped in the
 * order they were added.
 */
#include "net/aio/TaskQueue.h"

#include "core/log/SGLog.h"

#include <exception>

namespace aio
{

TaskQueue::~TaskQueue()
{
    clear();
}

void TaskQueue::addTask(std::unique_ptr<Runnable> task)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_tasks.push_back(std::move(task));
}

std::vector<std::unique_ptr<Runnable>> TaskQueue::takeAll()
{
    std::vector<std::unique_ptr<Runnable>> tasks;
    std::lock_guard<std::mutex> lock(m_lock);
    tasks.swap(m_tasks);
    return tasks;
}

void TaskQueue::runTasks()
{
    for (const std::unique_ptr<Runnable>& task : takeAll())
    {
        // Caught per task, so one that throws a standard exception does not keep the rest of its
        // batch from running.
        try
        {
            task->run();
        }
        catch (const std::exception& e)
        {
            engine2d::SGLogError("network task failed: %s", e.what());
        }
    }
}

void TaskQueue::clear()
{
    for (const std::unique_ptr<Runnable>& task : takeAll())
    {
        task->drop();
    }
}

} // namespace aio

#include "net/aio/TaskQueue.h"

#include "core/log/SGLog.h"

#include <exception>

namespace aio
{

TaskQueue::~TaskQueue()
{
    clear();
}

void TaskQueue::addTask(Runnable* task)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_tasks.push_back(task);
}

std::vector<Runnable*> TaskQueue::takeAll()
{
    std::vector<Runnable*> tasks;
    std::lock_guard<std::mutex> lock(m_lock);
    tasks.swap(m_tasks);
    return tasks;
}

void TaskQueue::runTasks()
{
    for (Runnable* task : takeAll())
    {
        try
        {
            task->run();
        }
        catch (const std::exception& e)
        {
            engine2d::SGLogFormat("network task failed: %s", e.what());
        }
        task->destroy();
    }
}

void TaskQueue::clear()
{
    for (Runnable* task : takeAll())
    {
        task->destroy();
    }
}

} // namespace aio

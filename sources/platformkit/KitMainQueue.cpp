/*
 * Passes work from any thread to the main thread through a mutex-guarded list. Callers either
 * queue work and go on, or block until a drain has run it. The mutex is released while work runs,
 * so that work may itself use the queue.
 */
#include "platformkit/KitMainQueue.h"

#include <utility>

namespace platformkit
{

KitMainQueue& KitMainQueue::shared()
{
    static KitMainQueue queue;
    return queue;
}

void KitMainQueue::setMainThread(std::thread::id thread)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mainThread = thread;
}

// With no main thread set, the calling thread becomes it. A background thread must therefore not
// be the first to ask, here or through dispatchSync.
bool KitMainQueue::isMainThread()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mainThread == std::thread::id())
    {
        m_mainThread = std::this_thread::get_id();
    }
    return m_mainThread == std::this_thread::get_id();
}

void KitMainQueue::dispatchSync(const Work& work)
{
    // Waiting here on the main thread would block the thread that is meant to drain the queue.
    if (isMainThread())
    {
        work();
        return;
    }
    bool isDone = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_items.push_back({Clock::now(), work, &isDone});
    // Waiting releases the mutex so drain can take the item. The flag tells this caller's
    // completion from that of others woken by the same signal.
    m_done.wait(lock, [&isDone] { return isDone; });
}

void KitMainQueue::dispatchAsync(Work work, std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back({Clock::now() + delay, std::move(work), nullptr});
}

void KitMainQueue::drain()
{
    for (;;)
    {
        Item item;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const Clock::time_point now = Clock::now();
            auto due = m_items.begin();
            // Takes the first due item in queue order, so a delayed item does not hold up later
            // ones.
            while (due != m_items.end() && due->due > now)
            {
                ++due;
            }
            if (due == m_items.end())
            {
                return;
            }
            item = std::move(*due);
            m_items.erase(due);
        }
        item.work();
        if (item.isDone != nullptr)
        {
            // The flag lives on the waiting thread's stack, so it is not touched after this lock
            // is released.
            std::lock_guard<std::mutex> lock(m_mutex);
            *item.isDone = true;
            m_done.notify_all();
        }
    }
}

bool KitMainQueue::hasPendingWork()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_items.empty();
}

void KitMainQueue::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.clear();
    m_mainThread = std::thread::id();
}

} // namespace platformkit

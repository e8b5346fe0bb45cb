/*
 * Carries events from a socket's worker thread to the main thread and lets the main thread wait
 * for the worker to end. The worker queues events under a lock, and the scheduler's per-frame
 * update has the socket deliver one.
 */
#include "extension/network/WsThreadHelper.h"

#include "core/node/DirectorServices.h"
#include "core/scheduler/SGScheduler.h"
#include "extension/network/WebSocket.h"

namespace engine2d::extension
{

namespace
{

SGScheduler* currentScheduler()
{
    DirectorServices* services = DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

} // namespace

WsThreadHelper::WsThreadHelper(WebSocket* socket) : m_socket(socket)
{
    // Without a current scheduler the object stays unscheduled, and update is not called by
    // itself.
    if (SGScheduler* scheduler = currentScheduler())
    {
        scheduler->scheduleUpdateForTarget(this, 0, false);
        m_isScheduled = true;
    }
}

WsThreadHelper::~WsThreadHelper()
{
    unschedule();
}

void WsThreadHelper::unschedule()
{
    if (!m_isScheduled)
    {
        return;
    }
    // Cleared first, so the destructor's call after an explicit unschedule does nothing.
    m_isScheduled = false;
    if (SGScheduler* scheduler = currentScheduler())
    {
        scheduler->unscheduleUpdateForTarget(this);
    }
}

void WsThreadHelper::update(float)
{
    m_socket->deliverNextEvent();
}

void WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    m_mainQueue.push_back(std::move(message));
}

bool WsThreadHelper::takeMainThreadMessage(WsMessage& message)
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    if (m_mainQueue.empty())
    {
        return false;
    }
    message = std::move(m_mainQueue.front());
    m_mainQueue.pop_front();
    return true;
}

void WsThreadHelper::markWorkerDone()
{
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        // Set under the lock, so a waiter cannot miss the change between testing the flag and
        // going to sleep.
        m_isWorkerDone = true;
    }
    m_doneCondition.notify_all();
}

bool WsThreadHelper::waitForWorkerDone(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_doneMutex);
    // The predicate ignores spurious wake-ups and returns at once when the worker ended before the
    // wait began.
    return m_doneCondition.wait_for(lock, timeout, [this] { return m_isWorkerDone; });
}

} // namespace engine2d::extension

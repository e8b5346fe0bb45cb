/*
 * Carries events from a socket's worker to the main thread through a byte-limited queue. The
 * worker puts each event in a waiting list of its own and moves the front ones into the main queue
 * while they fit; the scheduler's update then has the socket take them out one by one. Taking an
 * event frees budget and reports when the first waiting one fits, so that the worker can be woken.
 * As it ends, the worker flushes what still waits and then marks itself done, which a bounded wait
 * on the main thread observes.
 */
#include "extension/websocket/WsThreadHelper.h"

#include "core/base/Retained.h"
#include "core/director_services/DirectorServices.h"
#include "core/scheduler/SGScheduler.h"
#include "extension/websocket/WebSocket.h"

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

WsThreadHelper::WsThreadHelper(WebSocket* socket, size_t maxQueuedBytes, WsClock clock,
                               std::chrono::microseconds deliveryBudget)
    : m_socket(socket), m_clock(std::move(clock)), m_deliveryBudget(deliveryBudget),
      m_budget(maxQueuedBytes)
{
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
    // The destructor calls this again after an earlier unschedule; the flag makes that second call
    // do nothing, and it also ends a running update loop.
    if (!m_isScheduled)
    {
        return;
    }
    m_isScheduled = false;
    if (SGScheduler* scheduler = currentScheduler())
    {
        scheduler->unscheduleUpdateForTarget(this);
    }
}

void WsThreadHelper::update(float)
{
    // A handler may close the socket, which unschedules this helper, or destroy it, which
    // releases this helper too: held until the loop ends, which reads the socket no more once
    // unscheduled.
    const Retained<WsThreadHelper> held(this);
    const auto deadline = m_clock() + m_deliveryBudget;
    // The clock is read only after a delivery, so one slow handler can overrun the budget: with
    // 4000 microseconds, an event that takes 5000 is finished and the next one waits for another
    // frame.
    while (m_isScheduled && m_socket->deliverNextEvent() && m_clock() < deadline)
    {
    }
}

bool WsThreadHelper::sendMessageToMainThread(WsMessage message)
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    // Joining the waiting list first keeps the order: with a limit of 100, 90 bytes queued and a
    // 20-byte message waiting, a later 5-byte one stays behind it although it would fit.
    m_waiting.push_back(std::move(message));
    moveWaitingLocked();
    return m_waiting.empty();
}

bool WsThreadHelper::moveWaitingMessages()
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    moveWaitingLocked();
    return m_waiting.empty();
}

void WsThreadHelper::flushWaitingMessages()
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    for (WsMessage& message : m_waiting)
    {
        // Bytes are counted even past the limit, because taking each event later subtracts its
        // size again.
        m_budget.add(message.payload.size());
        m_mainQueue.push_back(std::move(message));
    }
    m_waiting.clear();
    m_isWorkerWaiting = false;
}

bool WsThreadHelper::hasWaitingMessages() const
{
    return !m_waiting.empty();
}

bool WsThreadHelper::takeMainThreadMessage(WsMessage& message, bool& madeRoom)
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    madeRoom = false;
    if (m_mainQueue.empty())
    {
        return false;
    }
    message = std::move(m_mainQueue.front());
    m_mainQueue.pop_front();
    m_budget.remove(message.payload.size());
    // The main thread must not read the worker's waiting list, so it compares the size copied
    // under the lock. Clearing the flag reports the room once, until the worker next finds that
    // something has to wait.
    if (m_isWorkerWaiting && hasRoomFor(m_waitingBytes))
    {
        m_isWorkerWaiting = false;
        madeRoom = true;
    }
    return true;
}

size_t WsThreadHelper::getQueuedBytes()
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    return m_budget.getUsedBytes();
}

void WsThreadHelper::setMaxQueuedBytes(size_t bytes)
{
    std::lock_guard<std::mutex> lock(m_mainQueueMutex);
    m_budget.setLimitBytes(bytes);
}

bool WsThreadHelper::hasRoomFor(size_t bytes) const
{
    return m_budget.hasRoomFor(bytes, m_mainQueue.empty());
}

void WsThreadHelper::moveWaitingLocked()
{
    while (!m_waiting.empty() && hasRoomFor(m_waiting.front().payload.size()))
    {
        m_budget.add(m_waiting.front().payload.size());
        m_mainQueue.push_back(std::move(m_waiting.front()));
        m_waiting.pop_front();
    }
    // The main thread wakes the worker once the first waiting event fits.
    m_isWorkerWaiting = !m_waiting.empty();
    m_waitingBytes = m_isWorkerWaiting ? m_waiting.front().payload.size() : 0;
}

void WsThreadHelper::markWorkerDone()
{
    {
        // Setting the flag under the lock keeps the notification from falling between a waiter's
        // check and its sleep, where it would be missed.
        std::lock_guard<std::mutex> lock(m_doneMutex);
        m_isWorkerDone = true;
    }
    m_doneCondition.notify_all();
}

bool WsThreadHelper::waitForWorkerDone(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_doneMutex);
    return m_doneCondition.wait_for(lock, timeout, [this] { return m_isWorkerDone; });
}

} // namespace engine2d::extension

#pragma once

#include "core/base/SGObject.h"
#include "core/support/ByteBudget.h"
#include "extension/websocket/WebSocket.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine2d::extension
{

// One queued item between a socket's threads. To the worker: kinds 0 send text and 1 send
// binary, with the bytes sent so far. To the main thread: 2 open, 3 message, 4 error, 5 close.
struct WsMessage
{
    enum Kind
    {
        kSendText = 0,
        kSendBinary = 1,
        kOpen = 2,
        kMessage = 3,
        kError = 4,
        kClose = 5,
    };

    int kind = kOpen;
    std::string payload;
    bool isBinary = false;
    size_t sent = 0;
    int errorCode = 0;
};

// A socket's two queues, each with its lock, its worker thread and the quit flag. Registered
// with the scheduler for a per-frame update that hands the socket's queued main-thread events
// to it, in order, for at most the delivery budget of time (at least one event a frame).
// The main-thread queue holds at most a set number of message bytes; what does not fit waits
// on the worker's side, in order, while the worker stops reading the connection.
class WsThreadHelper : public SGObject
{
public:
    WsThreadHelper(WebSocket* socket, size_t maxQueuedBytes, WsClock clock,
                   std::chrono::microseconds deliveryBudget);
    ~WsThreadHelper() override;

    void update(float seconds) override;
    // Stops the per-frame delivery.
    void unschedule();

    // Worker: queues the event behind those already waiting. False when it has to wait
    // because the queue is full: the worker should stop reading until room is made.
    bool sendMessageToMainThread(WsMessage message);
    // Worker: moves waiting events into the queue while they fit. True when none is left.
    bool moveWaitingMessages();
    // Worker, at its end: queues every waiting event whatever the limit, so that nothing
    // read is lost.
    void flushWaitingMessages();
    bool hasWaitingMessages() const;
    // Main thread: takes the oldest event. madeRoom tells that the worker's first waiting
    // event would now fit, so the worker should be woken.
    bool takeMainThreadMessage(WsMessage& message, bool& madeRoom);

    size_t getQueuedBytes();
    void setMaxQueuedBytes(size_t bytes);

    // The worker calls it last, as it ends.
    void markWorkerDone();
    // Main thread: true once the worker has ended, false when the time ran out first.
    bool waitForWorkerDone(std::chrono::milliseconds timeout);

    std::mutex workerQueueMutex;
    std::deque<WsMessage> workerQueue;
    std::thread worker;
    std::atomic<bool> needQuit{false};

private:
    // Main-queue lock held.
    bool hasRoomFor(size_t bytes) const;
    // Main-queue lock held: queues what fits of the waiting events.
    void moveWaitingLocked();

    WebSocket* m_socket;
    WsClock m_clock;
    std::chrono::microseconds m_deliveryBudget;
    bool m_isScheduled = false;
    std::mutex m_mainQueueMutex;
    std::deque<WsMessage> m_mainQueue;
    ByteBudget m_budget;
    // Set while events wait: the payload size of the first one.
    bool m_isWorkerWaiting = false;
    size_t m_waitingBytes = 0;
    // Worker only.
    std::deque<WsMessage> m_waiting;
    // Set by the worker as it ends; a close waits on it.
    std::mutex m_doneMutex;
    std::condition_variable m_doneCondition;
    bool m_isWorkerDone = false;
};

} // namespace engine2d::extension

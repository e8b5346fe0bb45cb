#pragma once

#include "core/base/SGObject.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine2d::extension
{

class WebSocket;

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
// with the scheduler for a per-frame update that hands one main-thread event to the socket.
class WsThreadHelper : public SGObject
{
public:
    explicit WsThreadHelper(WebSocket* socket);
    ~WsThreadHelper() override;

    void update(float seconds) override;
    // Stops the per-frame delivery.
    void unschedule();

    void sendMessageToMainThread(WsMessage message);
    bool takeMainThreadMessage(WsMessage& message);

    // The worker calls it last, as it ends.
    void markWorkerDone();
    // Main thread: true once the worker has ended, false when the time ran out first.
    bool waitForWorkerDone(std::chrono::milliseconds timeout);

    std::mutex workerQueueMutex;
    std::deque<WsMessage> workerQueue;
    std::thread worker;
    std::atomic<bool> needQuit{false};

private:
    WebSocket* m_socket;
    bool m_isScheduled = false;
    std::mutex m_mainQueueMutex;
    std::deque<WsMessage> m_mainQueue;
    std::mutex m_doneMutex;
    std::condition_variable m_doneCondition;
    bool m_isWorkerDone = false;
};

} // namespace engine2d::extension

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platformkit
{

// The kit's main queue: work queued from any thread runs on the main thread when the main
// loop drains the queue (once per frame). The main thread is the one that called
// setMainThread, else the first one that used the queue.
class KitMainQueue
{
public:
    using Work = std::function<void()>;
    using Clock = std::chrono::steady_clock;

    static KitMainQueue& shared();

    void setMainThread(std::thread::id thread);
    bool isMainThread();

    // Runs the work now on the main thread; from another thread, queues it and waits until
    // the main thread has run it.
    void dispatchSync(const Work& work);
    // Queues the work for the next drain (or the first drain after the delay).
    void dispatchAsync(Work work, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    // Runs the work that is due, including work queued by it that is due at once. Main thread.
    void drain();
    // Whether work is waiting, due or not.
    bool hasPendingWork();

    // Drops queued work and forgets the main thread (tests).
    void reset();

private:
    struct Item
    {
        Clock::time_point due;
        Work work;
        bool* isDone;
    };

    std::mutex m_mutex;
    std::condition_variable m_done;
    std::vector<Item> m_items;
    std::thread::id m_mainThread;
};

} // namespace platformkit

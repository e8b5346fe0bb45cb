#pragma once

#include "core/workers/SGThreadAutoreleasePool.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace engine2d
{

// A worker thread between two locked queues: the main thread pushes requests, the worker
// takes them in order, turns each into a result with the work function and queues it, and the
// main thread pops the results, typically once per frame. The work function runs on the
// worker only and must touch no GL, Lua, scene graph or reference count. The thread starts
// with the first request after construction or stop, and is joined by stop or the destructor.
template <typename Request, typename Result> class WorkerQueue
{
public:
    using Work = std::function<Result(Request&&)>;

    // What stop found still queued, for the caller to release.
    struct Leftovers
    {
        std::deque<Request> requests;
        std::deque<Result> results;
    };

    explicit WorkerQueue(Work work) : m_work(std::move(work))
    {
    }

    // Joins the thread; what is still queued is destroyed without further release.
    ~WorkerQueue()
    {
        stop();
    }

    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    // Queues the request and wakes the worker, starting it when it is not running.
    void push(Request request)
    {
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_requests.push_back(std::move(request));
            if (!m_thread.joinable())
            {
                m_isQuitting = false;
                m_thread = std::thread(&WorkerQueue::run, this);
            }
        }
        m_wakeUp.notify_one();
    }

    // The oldest finished result; false when none is ready.
    bool popResult(Result& result)
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        if (m_results.empty())
        {
            return false;
        }
        result = std::move(m_results.front());
        m_results.pop_front();
        return true;
    }

    // Ends the worker after the request it is working on and joins it, then hands back every
    // request not started and every result not popped. The next push starts a new worker.
    Leftovers stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_isQuitting = true;
        }
        m_wakeUp.notify_one();
        if (m_thread.joinable())
        {
            m_thread.join();
        }
        // The worker is gone: the queues are this thread's alone now.
        Leftovers leftovers;
        leftovers.requests.swap(m_requests);
        leftovers.results.swap(m_results);
        return leftovers;
    }

private:
    void run()
    {
        SGThreadAutoreleasePool pool;
        pool.createPool();
        for (;;)
        {
            Request request;
            {
                std::unique_lock<std::mutex> lock(m_requestMutex);
                // The queue and the flag are tested under the mutex the signallers hold, so no
                // wake-up is lost between the test and the wait.
                m_wakeUp.wait(lock, [this] { return m_isQuitting || !m_requests.empty(); });
                if (m_isQuitting)
                {
                    return;
                }
                request = std::move(m_requests.front());
                m_requests.pop_front();
            }
            Result result = m_work(std::move(request));
            std::lock_guard<std::mutex> lock(m_resultMutex);
            m_results.push_back(std::move(result));
        }
    }

    Work m_work;

    std::mutex m_requestMutex;
    std::condition_variable m_wakeUp;
    std::deque<Request> m_requests;
    bool m_isQuitting = false;

    std::mutex m_resultMutex;
    std::deque<Result> m_results;

    std::thread m_thread;
};

} // namespace engine2d

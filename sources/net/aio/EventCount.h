#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace aio
{

// A count of notifications that threads sleep on without a mutex: a waiter reads the count,
// checks its condition, and sleeps only while the count has not moved since; a notify
// advances the count and makes a system call only when someone sleeps. Neither side ever
// blocks on a lock the other holds, so a notified waiter runs at once.
class EventCount
{
public:
    // The count to pass to waitChange; read it before checking the condition.
    uint32_t count() const
    {
        return m_count.load();
    }

    // Sleeps until the count differs from seen or the deadline has passed; false at the
    // deadline. Returns at once when a notify came after seen was read.
    bool waitChange(uint32_t seen, std::chrono::steady_clock::time_point deadline);
    // Any thread: wakes every waiter. Call it after making the change the waiters check.
    void notifyAll();

private:
    std::atomic<uint32_t> m_count{0};
    std::atomic<uint32_t> m_sleepers{0};
};

} // namespace aio

#include "net/aio/EventCount.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace aio
{

namespace
{

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
                  std::atomic<uint32_t>::is_always_lock_free,
              "the kernel waits on the count's own four bytes");

uint32_t* wordOf(std::atomic<uint32_t>& count)
{
    return reinterpret_cast<uint32_t*>(&count);
}

} // namespace

bool EventCount::waitChange(uint32_t seen, std::chrono::steady_clock::time_point deadline)
{
    // Counted before the count is read again: a notify either sees the sleeper, or comes
    // before that read and is found by it (every access here is sequentially consistent).
    m_sleepers.fetch_add(1);
    bool changed = true;
    while (m_count.load() == seen)
    {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
        {
            changed = false;
            break;
        }
        // The steady clock is the monotonic clock the kernel measures absolute waits on.
        const auto sinceEpoch = deadline.time_since_epoch();
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
        timespec until{};
        until.tv_sec = static_cast<time_t>(seconds.count());
        until.tv_nsec = static_cast<long>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
        // Returns at once when the count moved in the meantime; a time-out, a signal or a
        // spurious wake-up all lead back to the checks above.
        syscall(SYS_futex, wordOf(m_count), FUTEX_WAIT_BITSET_PRIVATE, seen, &until, nullptr,
                FUTEX_BITSET_MATCH_ANY);
    }
    m_sleepers.fetch_sub(1);
    return changed;
}

void EventCount::notifyAll()
{
    m_count.fetch_add(1);
    if (m_sleepers.load() != 0)
    {
        syscall(SYS_futex, wordOf(m_count), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    }
}

} // namespace aio

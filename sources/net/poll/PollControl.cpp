#include "net/poll/PollControl.h"

#include "core/log/SGLog.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace GNET
{

PollControl* PollControl::Init()
{
    const int descriptor = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (descriptor < 0)
    {
        engine2d::SGLogError("poll: event counter for the wake-up failed: %s",
                              std::strerror(errno));
        return nullptr;
    }
    return static_cast<PollControl*>(
        Register(std::unique_ptr<PollControl>(new PollControl(descriptor)), true, false));
}

PollControl::PollControl(int descriptor) : PollIO(descriptor)
{
}

bool PollControl::Signal()
{
    if (m_isPending.exchange(true))
    {
        return false;
    }
    const uint64_t one = 1;
    if (write(GetDescriptor(), &one, sizeof one) != static_cast<ssize_t>(sizeof one))
    {
        // Nothing was written: the next signal must try again.
        m_isPending.store(false);
        return false;
    }
    return true;
}

void PollControl::PollIn()
{
    uint64_t count = 0;
    (void)!read(GetDescriptor(), &count, sizeof count);
    // Cleared after the read: a signal skipped between the two finds its work handled in this
    // cycle (tasks) or loaded before the next wait (event changes).
    m_isPending.store(false);
}

} // namespace GNET

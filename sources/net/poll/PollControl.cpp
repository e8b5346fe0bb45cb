#include "net/poll/PollControl.h"

#include "core/log/SGLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace GNET
{

int PollControl::Init()
{
    int ends[2];
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
    {
        engine2d::SGLogFormat("poll: pipe for the wake-up failed: %s", std::strerror(errno));
        return -1;
    }
    Register(new PollControl(ends[0], ends[1]), true, false);
    return ends[1];
}

PollControl::PollControl(int readEnd, int writeEnd) : PollIO(readEnd), m_writeEnd(writeEnd)
{
}

PollControl::~PollControl()
{
    close(m_writeEnd);
}

void PollControl::PollIn()
{
    char buffer[256];
    while (read(GetDescriptor(), buffer, sizeof buffer) == static_cast<ssize_t>(sizeof buffer))
    {
    }
}

} // namespace GNET

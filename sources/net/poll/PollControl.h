#pragma once

#include "net/poll/PollIO.h"

namespace GNET
{

// The read end of the wake-up pipe: a byte written to the other end ends the network
// thread's wait. It lives for the rest of the process once the first poll has made it.
class PollControl : public PollIO
{
public:
    // Creates the non-blocking pipe and registers its read end for reading. Returns the
    // write end, or -1 when no pipe could be made (the engine then only wakes by time-out).
    static int Init();

    // Drains the pipe.
    void PollIn() override;
    ~PollControl() override;

private:
    PollControl(int readEnd, int writeEnd);

    int m_writeEnd;
};

} // namespace GNET

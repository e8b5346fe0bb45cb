#pragma once

#include "net/poll/PollIO.h"

namespace GNET
{

class NetSession;

// A descriptor that carries a session; the session's lifetime ends with it.
class NetIO : public PollIO
{
protected:
    NetIO(int descriptor, NetSession* session) : PollIO(descriptor), m_session(session)
    {
    }

    NetSession* m_session;
};

} // namespace GNET

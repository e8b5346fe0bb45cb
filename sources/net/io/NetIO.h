#pragma once

#include "net/io/NetSession.h"
#include "net/poll/PollIO.h"

#include <memory>
#include <utility>

namespace GNET
{

// A descriptor that owns the session it carries; the session ends with it.
class NetIO : public PollIO
{
protected:
    NetIO(int descriptor, std::unique_ptr<NetSession> session)
        : PollIO(descriptor), m_session(std::move(session))
    {
    }

    std::unique_ptr<NetSession> m_session;
};

} // namespace GNET

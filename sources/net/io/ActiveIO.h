#pragma once

#include "net/io/Connector.h"
#include "net/io/SockAddr.h"
#include "net/io/NetSession.h"
#include "net/poll/PollIO.h"

#include <memory>

namespace GNET
{

// A socket whose non-blocking connect is under way. The first readiness closes it; its
// deletion decides the outcome: the socket passes to a new StreamIO carrying a clone of the
// template session, or the session is told the attempt failed.
class ActiveIO : public PollIO
{
public:
    // Starts a connect to the address. Returns the registered descriptor, which the poll
    // engine owns, or null when no socket could be made (the caller reports the failure).
    static ActiveIO* Open(const NetSession& templateSession, const SockAddr& address,
                          const Connector& connector);

    void PollIn() override;
    void PollOut() override;
    ~ActiveIO() override;

private:
    ActiveIO(int socket, const NetSession& templateSession, const SockAddr& address,
             const Connector& connector);

    bool IsConnected();

    std::unique_ptr<NetSession> m_session;
    SockAddr m_address;
    Connector m_connector;
    // An error the connect call reported at once; 0 while the attempt runs.
    int m_connectError;
};

} // namespace GNET

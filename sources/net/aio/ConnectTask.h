#pragma once

#include "net/aio/Runnable.h"
#include "net/io/Connector.h"
#include "net/io/SockAddr.h"

namespace aio
{

// Resolves a connector's host and port on the network thread and starts the connection
// through the client's session manager.
class ConnectTask : public Runnable
{
public:
    explicit ConnectTask(const GNET::Connector& connector) : m_connector(connector)
    {
    }

    void run() override;
    // A task dropped without running (the engine stopped first) reports its attempt as
    // aborted, so that the scripts never wait for an outcome that cannot come.
    void destroy() override;

    // The first IPv4 address of the host (IPv6 when it has none); the connector's numeric
    // address text when the host does not resolve; empty when neither gives an address.
    static GNET::SockAddr resolve(const GNET::Connector& connector);

private:
    GNET::Connector m_connector;
    bool m_hasRun = false;
};

} // namespace aio

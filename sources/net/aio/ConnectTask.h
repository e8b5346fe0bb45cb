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

    // The first IPv4 address of the host (IPv6 when it has none); the connector's numeric
    // address text when the host does not resolve; empty when neither gives an address.
    static GNET::SockAddr resolve(const GNET::Connector& connector);

private:
    GNET::Connector m_connector;
};

} // namespace aio

#pragma once

#include "net/aio/Runnable.h"
#include "net/io/Connector.h"
#include "net/io/SockAddr.h"

namespace aio
{

class ConnectManager;

// Resolves a connector's host and port on the network thread and starts the connection
// through the client's session manager, which must outlive the task.
class ConnectTask : public Runnable
{
public:
    ConnectTask(ConnectManager& manager, const GNET::Connector& connector)
        : m_manager(manager), m_connector(connector)
    {
    }

    void run() override;
    // A task dropped without running (the engine stopped first) reports its attempt as
    // aborted, so that the scripts never wait for an outcome that cannot come.
    void drop() override;

    // The first IPv4 address of the host (IPv6 when it has none); the connector's numeric
    // address text when the host does not resolve; empty when neither gives an address.
    static GNET::SockAddr resolve(const GNET::Connector& connector);

private:
    ConnectManager& m_manager;
    GNET::Connector m_connector;
};

} // namespace aio

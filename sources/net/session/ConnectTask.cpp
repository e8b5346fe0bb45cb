/*
 * Turns a connector into a socket address and starts the connection, or reports the attempt as
 * aborted when the task is dropped. resolve asks the system resolver first and then tries the
 * connector's numeric address. An empty result is still passed to the manager's connect.
 */
#include "net/session/ConnectTask.h"

#include "net/session/ConnectManager.h"

#include "core/log/SGLog.h"

#include <netdb.h>

#include <cerrno>
#include <cstdlib>

namespace aio
{

namespace
{

// The port text as a number, or -1 when it is not one from 0 to 65535.
long parsePort(const std::string& text)
{
    // strtol signals overflow through errno and does not reset it on success, so an old value must
    // be cleared.
    errno = 0;
    char* end = nullptr;
    const long port = std::strtol(text.c_str(), &end, 10);
    // "80x" is refused because parsing stops at the x, and empty text because strtol would give 0
    // for it.
    if (text.empty() || *end != '\0' || errno != 0 || port < 0 || port > 65535)
    {
        return -1;
    }
    return port;
}

} // namespace

GNET::SockAddr ConnectTask::resolve(const GNET::Connector& connector)
{
    // Any family is asked for, but IPv4 is preferred: "localhost" often lists ::1 first,
    // while game servers listen on IPv4.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    const int status =
        getaddrinfo(connector.host.c_str(), connector.port.c_str(), &hints, &results);
    if (status == 0)
    {
        const addrinfo* chosen = nullptr;
        for (const addrinfo* result = results; result != nullptr; result = result->ai_next)
        {
            if (result->ai_family == AF_INET)
            {
                chosen = result;
                break;
            }
            if (result->ai_family == AF_INET6 && chosen == nullptr)
            {
                chosen = result;
            }
        }
        GNET::SockAddr address;
        if (chosen != nullptr)
        {
            address = GNET::SockAddr(chosen->ai_addr, chosen->ai_addrlen);
        }
        // The chosen entry belongs to this list, so the address is taken out before the list is
        // freed.
        freeaddrinfo(results);
        if (address.size() != 0)
        {
            return address;
        }
    }
    // The fallback needs a numeric port; a service name such as "http" gives -1 here and leaves
    // the address empty.
    const long port = parsePort(connector.port);
    GNET::SockAddr fallback;
    if (port >= 0)
    {
        fallback = GNET::SockAddr::FromNumeric(connector.address, static_cast<uint16_t>(port));
    }
    if (fallback.size() == 0)
    {
        engine2d::SGLogError("connect: host \"%s\" port \"%s\" does not resolve (%s) and no "
                              "numeric address is given",
                              connector.host.c_str(), connector.port.c_str(),
                              status != 0 ? gai_strerror(status) : "no address");
    }
    return fallback;
}

void ConnectTask::run()
{
    m_manager.connect(resolve(m_connector), m_connector);
}

void ConnectTask::drop()
{
    m_manager.abortUnstarted(m_connector);
}

} // namespace aio

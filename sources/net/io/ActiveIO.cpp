#include "net/io/ActiveIO.h"

#include "net/io/NetSession.h"
#include "net/io/StreamIO.h"

#include "core/log/SGLog.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

namespace GNET
{

ActiveIO* ActiveIO::Open(const NetSession& templateSession, const SockAddr& address,
                         const Connector& connector)
{
    const int family = address.GetFamily();
    if (family != AF_INET && family != AF_INET6)
    {
        return nullptr;
    }
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0)
    {
        engine2d::SGLogError("connect to %s: socket failed: %s", connector.host.c_str(),
                              std::strerror(errno));
        return nullptr;
    }
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    // Sends are written as they are made: a small one must not wait for the peer to
    // acknowledge the one before it (which it may hold back while it has nothing to say).
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::unique_ptr<ActiveIO> io(new ActiveIO(socket, templateSession, address, connector));
    ActiveIO* registered = io.get();
    Register(std::move(io), true, true);
    return registered;
}

ActiveIO::ActiveIO(int socket, const NetSession& templateSession, const SockAddr& address,
                   const Connector& connector)
    : PollIO(socket), m_session(templateSession.Clone()), m_address(address),
      m_connector(connector), m_connectError(0)
{
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    if (connect(socket, m_address.GetAddress(), m_address.GetLength()) != 0 &&
        errno != EINPROGRESS && errno != EINTR)
    {
        // Poll then reports the socket at once; the destructor reports the failure.
        m_connectError = errno;
    }
}

void ActiveIO::PollIn()
{
    Close(this);
}

void ActiveIO::PollOut()
{
    Close(this);
}

bool ActiveIO::IsConnected()
{
    if (m_connectError != 0)
    {
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(GetDescriptor(), SOL_SOCKET, SO_ERROR, &error, &length) == 0)
    {
        m_connectError = error;
        return error == 0;
    }
    // The pending error could not be read: a second connect tells whether the socket is up.
    if (connect(GetDescriptor(), m_address.GetAddress(), m_address.GetLength()) == 0 ||
        errno == EISCONN)
    {
        return true;
    }
    m_connectError = errno;
    return false;
}

ActiveIO::~ActiveIO()
{
    if (!IsConnected())
    {
        engine2d::SGLogError("connect to %s port %s (%s) failed: %s", m_connector.host.c_str(),
                              m_connector.port.c_str(), m_address.GetText().c_str(),
                              std::strerror(m_connectError));
        m_session->OnAbort(m_address, m_connector);
        return;
    }
    NetSession& session = *m_session;
    auto stream = std::make_unique<StreamIO>(ReleaseDescriptor(), std::move(m_session));
    try
    {
        stream->Open(m_connector);
    }
    catch (const std::exception& e)
    {
        // The session never opened, which the manager hears as an abort; the stream
        // descriptor closes the socket as it goes.
        engine2d::SGLogError("connect to %s: the session could not open: %s",
                              m_connector.host.c_str(), e.what());
        session.OnAbort(m_address, m_connector);
        return;
    }
    Register(std::move(stream), true, false);
}

} // namespace GNET

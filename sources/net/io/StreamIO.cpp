/*
 * Drives one non-blocking socket on behalf of its session: read events feed bytes in, write events
 * let the session write out, and the close check ends the descriptor once the session has nothing
 * left to send. Open comes after construction, and only a session that opened hears OnClose from
 * the destructor. Socket errors do not close the descriptor on the spot; they fail the session,
 * which drops its output, and PollClose then finds it ready.
 */
#include "net/io/StreamIO.h"

#include "net/io/Connector.h"
#include "net/io/NetSession.h"
#include "net/io/SockAddr.h"

#include "core/log/SGLog.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace GNET
{

namespace
{

// Reads an address through getsockname or getpeername; empty when the call fails.
template <typename Call> SockAddr readAddress(Call call, int socket)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    // A returned length above the storage size means the address was cut short, so it counts as
    // unread.
    if (call(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0 ||
        length > sizeof storage)
    {
        return SockAddr();
    }
    return SockAddr(reinterpret_cast<const sockaddr*>(&storage), length);
}

} // namespace

StreamIO::StreamIO(int socket, std::unique_ptr<NetSession> session)
    : NetIO(socket, std::move(session))
{
    // The other status flags are kept. Without O_NONBLOCK a read or write could block the thread
    // that polls.
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    m_session->Attach(this);
}

void StreamIO::Open(const Connector& connector)
{
    const int socket = GetDescriptor();
    const SockAddr local = readAddress(getsockname, socket);
    const SockAddr peer = readAddress(getpeername, socket);
    if (local.size() != 0 && peer.size() != 0)
    {
        m_session->OnOpen(local, peer, connector);
    }
    else
    {
        m_session->OnOpen(connector);
    }
    // Set last: when OnOpen throws, the flag stays false and the destructor reports no close.
    m_isOpen = true;
}

StreamIO::~StreamIO()
{
    if (m_isOpen)
    {
        m_session->OnClose();
    }
}

void StreamIO::PollIn()
{
    ssize_t count;
    do
    {
        count = read(GetDescriptor(), m_readBuffer, sizeof m_readBuffer);
    } while (count < 0 && errno == EINTR);

    if (count > 0)
    {
        m_session->Receive(m_readBuffer, static_cast<size_t>(count));
        return;
    }
    // No data at the moment is not a failure; the session stays open and a later read event tries
    // again.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    {
        return;
    }
    // The peer closed (0) or the read failed: what waits to be written can no longer go.
    m_session->Fail("recv error");
}

void StreamIO::PollOut()
{
    const int socket = GetDescriptor();
    m_session->Transmit(
        [socket](const void* bytes, size_t size) -> long
        {
            ssize_t count;
            do
            {
                count = write(socket, bytes, size);
            } while (count < 0 && errno == EINTR);
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            {
                // Zero tells the session that the socket is full: it keeps the unwritten bytes and
                // leaves write events on. Any other error goes back negative and fails the
                // session.
                return 0;
            }
            return count;
        });
}

bool StreamIO::WritesWithoutWaiting() const
{
    return true;
}

void StreamIO::PollClose()
{
    if (m_session->IsReadyToClose())
    {
        Close(this);
    }
}

} // namespace GNET

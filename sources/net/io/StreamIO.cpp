#include "net/io/StreamIO.h"

#include "net/io/Connector.h"
#include "net/io/SockAddr.h"
#include "net/session/NetSession.h"

#include "core/log/SGLog.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace GNET
{

namespace
{

// Reads an address through getsockname or getpeername; empty when the call fails.
template <typename Call> SockAddr readAddress(Call call, int socket)
{
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (call(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0 ||
        length > sizeof storage)
    {
        return SockAddr();
    }
    return SockAddr(reinterpret_cast<const sockaddr*>(&storage), length);
}

} // namespace

StreamIO::StreamIO(int socket, NetSession* session, const Connector& connector)
    : NetIO(socket, session)
{
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    m_session->m_descriptor = this;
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
}

StreamIO::~StreamIO()
{
    m_session->OnClose();
    m_session->Destroy();
}

void StreamIO::PollIn()
{
    Octets& input = m_session->m_inputBuffer;
    if (input.size() >= NetSession::kBufferBytes)
    {
        ForbidRecv(this);
        return;
    }
    const size_t filled = input.size();
    input.reserve(NetSession::kBufferBytes);
    ssize_t count;
    do
    {
        count = read(GetDescriptor(), static_cast<char*>(input.begin()) + filled,
                     NetSession::kBufferBytes - filled);
    } while (count < 0 && errno == EINTR);

    if (count > 0)
    {
        input.resize(filled + static_cast<size_t>(count));
        try
        {
            m_session->OnRecv();
        }
        catch (const std::exception& e)
        {
            engine2d::SGLogFormat("connection %d: bad input, closing: %s", GetDescriptor(),
                                  e.what());
            ForbidRecv(this);
            std::lock_guard<std::mutex> lock(m_session->m_lock);
            m_session->Fail("protocol error");
            return;
        }
        if (input.size() >= NetSession::kBufferBytes)
        {
            ForbidRecv(this);
        }
        return;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
    {
        return;
    }
    // The peer closed (0) or the read failed: what waits to be written can no longer go.
    std::lock_guard<std::mutex> lock(m_session->m_lock);
    m_session->Fail("recv error");
}

void StreamIO::PollOut()
{
    std::lock_guard<std::mutex> lock(m_session->m_lock);
    m_session->OnSend();
    Octets& output = m_session->Output();
    while (output.size() != 0)
    {
        const ssize_t count = write(GetDescriptor(), output.begin(), output.size());
        if (count > 0)
        {
            output.erase(size_t(0), static_cast<size_t>(count));
            break;
        }
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            return;
        }
        m_session->Fail("send error");
        return;
    }
    if (output.size() == 0 && m_session->SendQueueEmpty())
    {
        m_session->m_sending = false;
        ForbidSend(this);
    }
}

void StreamIO::PollClose()
{
    std::lock_guard<std::mutex> lock(m_session->m_lock);
    // A close waits for every queued block, not only the buffered ones, to be written.
    if (m_session->m_closing && m_session->Output().size() == 0 && m_session->SendQueueEmpty())
    {
        Close(this);
    }
}

} // namespace GNET

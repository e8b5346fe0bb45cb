/*
 * Implements an echo thread on a loopback TCP connection and two ways to send a message through it
 * and back. PlainEcho writes and reads on the caller's own thread. RelayTwin passes the message to
 * a relay thread, which polls an event counter and the socket together and returns the reply under
 * a mutex. Objects whose setup failed start no thread, which is what isReady reports.
 */
#include "loopback_baselines.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace netserver
{

namespace
{

void closeIfOpen(int descriptor)
{
    if (descriptor >= 0)
    {
        close(descriptor);
    }
}

// Loops because a write may take only part of the bytes; false once one takes none or fails.
bool writeAll(int socket, const char* bytes, size_t size)
{
    for (size_t sent = 0; sent < size;)
    {
        const ssize_t count = write(socket, bytes + sent, size - sent);
        if (count <= 0)
        {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

// Owns the socket: runs until the client's end shuts down or an operation fails, then closes it.
void serveEcho(int socket)
{
    std::vector<char> buffer(65536);
    ssize_t count;
    while ((count = read(socket, buffer.data(), buffer.size())) > 0 &&
           writeAll(socket, buffer.data(), static_cast<size_t>(count)))
    {
    }
    close(socket);
}

} // namespace

// Binding to port 0 lets the kernel pick a free port, which getsockname then reads back for the
// connect. One thread can both connect and accept, since the kernel completes the connection from
// the listen backlog. The listener is closed at the end because just one connection is needed.
EchoConnection::EchoConnection()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        closeIfOpen(listener);
        return;
    }
    m_client = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_client >= 0 &&
        ::connect(m_client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    {
        const int served = accept(listener, nullptr, nullptr);
        if (served >= 0)
        {
            const int on = 1;
            setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            setsockopt(served, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            m_server = std::thread(serveEcho, served);
        }
    }
    closeIfOpen(listener);
}

EchoConnection::~EchoConnection()
{
    if (m_server.joinable())
    {
        // Ends the echo thread's blocking read; without it the join would wait forever.
        shutdown(m_client, SHUT_RDWR);
        m_server.join();
    }
    closeIfOpen(m_client);
}

bool PlainEcho::roundTrip(const char* message, size_t size, char* reply)
{
    if (!writeAll(m_echo.socket(), message, size))
    {
        return false;
    }
    for (size_t received = 0; received < size;)
    {
        const ssize_t count = read(m_echo.socket(), reply + received, size - received);
        if (count <= 0)
        {
            return false;
        }
        received += static_cast<size_t>(count);
    }
    return true;
}

// The relay starts only when both the counter and the echo exist, so its loop need not check
// either.
RelayTwin::RelayTwin()
{
    m_wakeUp = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeUp >= 0 && m_echo.isReady())
    {
        m_relay = std::thread([this] { relay(); });
    }
}

RelayTwin::~RelayTwin()
{
    if (m_relay.joinable())
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            // Set before the wake-up, so the relay finds the flag when it takes the lock. The join
            // comes before the counter is closed, as the relay still polls it.
            m_isStopping = true;
        }
        const uint64_t one = 1;
        (void)!write(m_wakeUp, &one, sizeof one);
        m_relay.join();
    }
    closeIfOpen(m_wakeUp);
}

// For one caller at a time, because the request, reply and flag are single slots.
bool RelayTwin::roundTrip(const char* message, size_t size, char* reply)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_request.assign(message, message + size);
        // Cleared before the wake-up, or the wait below could accept the previous reply.
        m_hasReply = false;
    }
    const uint64_t one = 1;
    if (write(m_wakeUp, &one, sizeof one) != static_cast<ssize_t>(sizeof one))
    {
        return false;
    }
    std::unique_lock<std::mutex> lock(m_lock);
    // The predicate also covers a reply that arrives before the wait begins.
    m_replied.wait(lock, [this] { return m_hasReply || m_isFailed; });
    if (m_isFailed || m_reply.size() != size)
    {
        return false;
    }
    std::memcpy(reply, m_reply.data(), size);
    return true;
}

bool RelayTwin::writeRequest(const std::vector<char>& request)
{
    const int socket = m_echo.socket();
    for (size_t sent = 0; sent < request.size();)
    {
        const ssize_t count =
            send(socket, request.data() + sent, request.size() - sent, MSG_DONTWAIT);
        // The socket's send buffer is full: sleep until there is room, then retry from the same
        // offset.
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            pollfd room{socket, POLLOUT, 0};
            poll(&room, 1, -1);
            continue;
        }
        if (count <= 0)
        {
            return false;
        }
        sent += static_cast<size_t>(count);
    }
    return true;
}

void RelayTwin::relay()
{
    std::vector<char> request;
    std::vector<char> received;
    size_t expected = 0;
    char buffer[8192];
    bool isFailed = false;
    while (!isFailed)
    {
        pollfd ready[2] = {{m_wakeUp, POLLIN, 0}, {m_echo.socket(), POLLIN, 0}};
        if (poll(ready, 2, -1) < 0 && errno != EINTR)
        {
            isFailed = true;
            break;
        }
        if (ready[0].revents != 0)
        {
            // Reading resets the counter to zero; otherwise the next poll would return at once.
            // The value itself is not used.
            uint64_t count = 0;
            (void)!read(m_wakeUp, &count, sizeof count);
            {
                std::lock_guard<std::mutex> lock(m_lock);
                if (m_isStopping)
                {
                    return;
                }
                // Swapping keeps the copy out of the locked section and lets both buffers be
                // reused.
                request.swap(m_request);
            }
            expected = request.size();
            received.clear();
            isFailed = !writeRequest(request);
        }
        if (ready[1].revents != 0 && !isFailed)
        {
            const ssize_t count = recv(m_echo.socket(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (count <= 0)
            {
                // A signal or an empty socket just polls again; 0 means the echo closed its end,
                // which counts as failure.
                isFailed = !(count < 0 && (errno == EAGAIN || errno == EINTR));
                continue;
            }
            received.insert(received.end(), buffer, buffer + count);
            // A reply may come in pieces: 20000 bytes need at least three reads of this 8192-byte
            // buffer.
            if (received.size() >= expected)
            {
                {
                    std::lock_guard<std::mutex> lock(m_lock);
                    m_reply.swap(received);
                    m_hasReply = true;
                }
                m_replied.notify_one();
            }
        }
    }
    {
        // Reached on failure only, as stopping returns earlier. The flag stays set, so a waiting
        // caller wakes and later round trips return false instead of hanging.
        std::lock_guard<std::mutex> lock(m_lock);
        m_isFailed = true;
    }
    m_replied.notify_one();
}

} // namespace netserver

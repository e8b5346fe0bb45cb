/*
 * Wraps the socket and OpenSSL calls the loopback servers are built on. listenOnLoopback opens the
 * listening socket, acceptWithin takes a connection from it, and a LoopbackChannel then reads and
 * writes that connection in the same way with or without TLS. A null m_ssl selects the plain
 * socket calls. Callers ask failed() before they use a channel, because the constructor reports a
 * failed handshake through it.
 */
#include "webserver/LoopbackChannel.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackChannel::LoopbackChannel(int socket, SSL_CTX* tls) : m_socket(socket)
{
    if (tls != nullptr)
    {
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, socket);
        if (SSL_accept(m_ssl) != 1)
        {
            m_failed = true;
        }
    }
}

LoopbackChannel::~LoopbackChannel()
{
    if (m_ssl != nullptr)
    {
        SSL_shutdown(m_ssl);
        SSL_free(m_ssl);
    }
    close(m_socket);
}

bool LoopbackChannel::failed() const
{
    return m_failed;
}

bool LoopbackChannel::waitReadable(int timeoutMs)
{
    // Bytes OpenSSL has already decrypted are no longer in the socket, so poll alone could wait
    // for data that is at hand.
    if (m_ssl != nullptr && SSL_pending(m_ssl) > 0)
    {
        return true;
    }
    pollfd entry = {m_socket, POLLIN, 0};
    // The end of the connection also makes the socket readable; the read that follows then returns
    // 0.
    return poll(&entry, 1, timeoutMs) > 0;
}

size_t LoopbackChannel::read(char* buffer, size_t size, int timeoutMs)
{
    if (!waitReadable(timeoutMs))
    {
        return 0;
    }
    const long count = m_ssl != nullptr ? SSL_read(m_ssl, buffer, static_cast<int>(size))
                                        : ::read(m_socket, buffer, size);
    return count > 0 ? static_cast<size_t>(count) : 0;
}

bool LoopbackChannel::write(const char* data, size_t size)
{
    // One call may take only part of the data, so the loop moves on by the count accepted until
    // nothing is left.
    while (size > 0)
    {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the process.
        const long count = m_ssl != nullptr ? SSL_write(m_ssl, data, static_cast<int>(size))
                                            : ::send(m_socket, data, size, MSG_NOSIGNAL);
        if (count <= 0)
        {
            return false;
        }
        data += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

int listenOnLoopback(int* port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is left at 0, so bind picks a free one, and getsockname then writes the chosen port
    // back into address.
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener, 64) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (listener >= 0)
        {
            close(listener);
        }
        return -1;
    }
    *port = ntohs(address.sin_port);
    return listener;
}

int acceptWithin(int listener, int timeoutMs)
{
    pollfd entry = {listener, POLLIN, 0};
    if (poll(&entry, 1, timeoutMs) <= 0)
    {
        return -1;
    }
    return accept(listener, nullptr, nullptr);
}

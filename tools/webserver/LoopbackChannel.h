#pragma once

#include <cstddef>

typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

// A listening TCP socket on 127.0.0.1 and an ephemeral port, which is stored; -1 on failure.
int listenOnLoopback(int* port);

// The next connection on the listening socket, or -1 when none came within timeoutMs.
int acceptWithin(int listener, int timeoutMs);

// One accepted connection of a loopback test server, plain or TLS (the handshake runs in the
// constructor). Owns the socket and closes it.
class LoopbackChannel
{
public:
    // tls null: plain.
    LoopbackChannel(int socket, SSL_CTX* tls);
    ~LoopbackChannel();

    LoopbackChannel(const LoopbackChannel&) = delete;
    LoopbackChannel& operator=(const LoopbackChannel&) = delete;

    bool failed() const;
    // True when bytes can be read within timeoutMs.
    bool waitReadable(int timeoutMs);
    // Bytes read, 0 at the end or after timeoutMs without any.
    size_t read(char* buffer, size_t size, int timeoutMs = 5000);
    bool write(const char* data, size_t size);

private:
    int m_socket;
    SSL* m_ssl = nullptr;
    bool m_failed = false;
};

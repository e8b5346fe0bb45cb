#pragma once

#include "webserver/LoopbackChannel.h"

#include <atomic>
#include <string>
#include <thread>

typedef struct ssl_ctx_st SSL_CTX;

// The listening half shared by the loopback servers: a socket on 127.0.0.1 and an ephemeral
// port, an optional TLS certificate, and one thread that accepts connections and hands each to
// serveConnection in turn. A derived server calls start at the end of its constructor and stop
// at the start of its destructor, so the thread never sees a half-built or half-gone server.
class LoopbackListener
{
public:
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool isRunning() const;
    int getPort() const;

protected:
    // Empty paths: no TLS.
    LoopbackListener(const std::string& certificatePath, const std::string& keyPath);
    virtual ~LoopbackListener();

    void start();
    void stop();
    bool isStopping() const;
    // scheme (or secureScheme when serving TLS) + "://127.0.0.1:<port>" + path.
    std::string makeUrl(const char* scheme, const char* secureScheme,
                        const std::string& path) const;

    virtual void serveConnection(LoopbackChannel& channel) = 0;

private:
    void serve();

    int m_listener = -1;
    int m_port = 0;
    SSL_CTX* m_tls = nullptr;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

/*
 * Runs the accept loop on a thread of its own. The constructor loads the certificate, if one is
 * given, and opens the socket; start launches serve, which wraps each accepted connection in a
 * channel and passes it to the derived server. m_port doubles as the success mark: 0 means that
 * setup failed and that start does nothing.
 */
#include "webserver/LoopbackListener.h"

#include <openssl/ssl.h>
#include <unistd.h>

namespace
{

// Bounds how long an idle accept loop takes to notice m_stopping.
constexpr int kPollMs = 10;

} // namespace

LoopbackListener::LoopbackListener(const std::string& certificatePath, const std::string& keyPath)
{
    if (!certificatePath.empty())
    {
        m_tls = SSL_CTX_new(TLS_server_method());
        if (m_tls == nullptr ||
            SSL_CTX_use_certificate_file(m_tls, certificatePath.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(m_tls, keyPath.c_str(), SSL_FILETYPE_PEM) != 1)
        {
            return;
        }
    }
    m_listener = listenOnLoopback(&m_port);
    if (m_listener < 0)
    {
        m_port = 0;
    }
}

LoopbackListener::~LoopbackListener()
{
    // Does nothing if the derived destructor has already stopped the thread, as a joined thread is
    // no longer joinable.
    stop();
    if (m_listener >= 0)
    {
        close(m_listener);
    }
    SSL_CTX_free(m_tls);
}

void LoopbackListener::start()
{
    if (m_port != 0)
    {
        m_thread = std::thread(&LoopbackListener::serve, this);
    }
}

void LoopbackListener::stop()
{
    m_stopping = true;
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

bool LoopbackListener::isStopping() const
{
    return m_stopping;
}

bool LoopbackListener::isRunning() const
{
    // Tells whether setup succeeded, not whether the thread is alive: it stays true after stop.
    return m_port != 0;
}

int LoopbackListener::getPort() const
{
    return m_port;
}

std::string LoopbackListener::makeUrl(const char* scheme, const char* secureScheme,
                                      const std::string& path) const
{
    return std::string(m_tls != nullptr ? secureScheme : scheme) +
           "://127.0.0.1:" + std::to_string(m_port) + path;
}

void LoopbackListener::serve()
{
    while (!m_stopping)
    {
        const int connection = acceptWithin(m_listener, kPollMs);
        if (connection >= 0)
        {
            // The channel owns the connection and closes it at the end of this block, before the
            // next one is accepted.
            LoopbackChannel channel(connection, m_tls);
            if (!channel.failed())
            {
                serveConnection(channel);
            }
        }
    }
}

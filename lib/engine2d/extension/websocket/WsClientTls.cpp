#include "extension/websocket/WsClientTls.h"

#include "core/log/SGLog.h"
#include "core/platform/TlsTrust.h"

#include <libwebsockets.h>

#include <mutex>
#include <string>

namespace engine2d::extension
{

namespace
{

std::mutex g_mutex;
// One reference is the cache's; each socket holds its own while its library context lives.
SSL_CTX* g_shared = nullptr;
std::string g_sharedCaFile;

// The same settings the library gives the client context it makes itself: peers verified
// against the system's store plus the configured CA file.
SSL_CTX* makeClientContext(const std::string& caFile)
{
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr)
    {
        SGLogError("WebSocket TLS: SSL_CTX_new failed");
        return nullptr;
    }
    SSL_CTX_set_options(context, SSL_OP_NO_COMPRESSION);
    SSL_CTX_set_mode(context, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER | SSL_MODE_RELEASE_BUFFERS);
    if (SSL_CTX_set_default_verify_paths(context) != 1)
    {
        SGLogError("WebSocket TLS: the system's certificate store does not load");
    }
    if (!caFile.empty() && SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr) != 1)
    {
        // Secure sockets then fail to verify their server; plain ones are not affected.
        SGLogError("WebSocket TLS: the CA file %s does not load", caFile.c_str());
    }
    return context;
}

// The shared context for the configured CA file, with a reference for the caller; made anew
// when the file changed. Nullptr when it cannot be made.
SSL_CTX* acquireShared()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    const std::string caFile = TlsTrust::getCertificateAuthorityFile();
    if (g_shared == nullptr || caFile != g_sharedCaFile)
    {
        SSL_CTX* fresh = makeClientContext(caFile);
        if (fresh == nullptr)
        {
            return nullptr;
        }
        // Sockets still on the old context keep it until they end.
        SSL_CTX_free(g_shared);
        g_shared = fresh;
        g_sharedCaFile = caFile;
    }
    SSL_CTX_up_ref(g_shared);
    return g_shared;
}

} // namespace

lws_context* WsClientTls::createLibraryContext(lws_context_creation_info& info, bool isSecure,
                                              SSL_CTX*& tls)
{
    tls = nullptr;
    if (!isSecure)
    {
        return lws_create_context(&info);
    }
    // The library sets up a context's client TLS only with this option, and each time it also
    // takes two OpenSSL extra-data slots that are never given back: about a hundred bytes per
    // secure socket, which plain ones are spared.
    info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    tls = acquireShared();
    info.provided_client_ssl_ctx = tls;
    lws_context* context = lws_create_context(&info);
    if (context == nullptr)
    {
        release(tls);
        tls = nullptr;
    }
    return context;
}

void WsClientTls::release(SSL_CTX* tls)
{
    SSL_CTX_free(tls);
}

} // namespace engine2d::extension

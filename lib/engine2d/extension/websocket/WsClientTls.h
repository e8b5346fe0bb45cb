#pragma once

#include <openssl/ssl.h>

struct lws_context;
struct lws_context_creation_info;

namespace engine2d::extension
{

// The client TLS context every secure socket's library context shares. Loading the trusted
// certificate authorities costs most of a megabyte, and the library would otherwise load them
// for each context and not give all of it back.
class WsClientTls
{
public:
    // Creates a library context, for a secure socket on the shared client TLS context, for a
    // plain one without TLS. Sets tls to the shared context with a reference for the caller, to
    // be given back with release once the library context is destroyed (nullptr for a plain
    // socket, or when it cannot be made: the library then makes its own).
    static lws_context* createLibraryContext(lws_context_creation_info& info, bool isSecure,
                                             SSL_CTX*& tls);
    static void release(SSL_CTX* tls);
};

} // namespace engine2d::extension

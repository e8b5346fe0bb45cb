#pragma once

#include <openssl/ssl.h>

struct lws_context;
struct lws_context_creation_info;

namespace engine2d::extension
{

// The client TLS context every socket's library context shares. Loading the trusted certificate
// authorities costs most of a megabyte, and the library would otherwise load them for each
// context, ws:// ones too, and not give all of it back.
class WsClientTls
{
public:
    // Creates a library context on the shared client TLS context. Sets tls to that context
    // with a reference for the caller, to be given back with release once the library context
    // is destroyed (nullptr when it cannot be made: the library then makes its own).
    static lws_context* createLibraryContext(lws_context_creation_info& info, SSL_CTX*& tls);
    static void release(SSL_CTX* tls);
};

} // namespace engine2d::extension

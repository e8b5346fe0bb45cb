/*
 * Wraps OpenSSL's digest, HMAC and RC4 calls as functions from Octets to Octets, so that tests can
 * compare results directly. The macro has to be defined before the OpenSSL headers are included,
 * because they read it to leave out deprecation warnings for the low-level RC4 functions.
 */
#pragma once

// OpenSSL as an independent implementation to check our own digests and cipher against.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "net/Octets.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rc4.h>

namespace GNET
{
namespace oracle
{

inline const unsigned char* bytes(const Octets& octets)
{
    return static_cast<const unsigned char*>(octets.begin());
}

inline Octets digest(const EVP_MD* type, const Octets& data)
{
    // The buffer has room for the longest digest OpenSSL offers; the call sets size to the real
    // length, 16 for MD5 and 20 for SHA-1.
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes(data), data.size(), value, &size, type, nullptr);
    return Octets(value, size);
}

inline Octets md5(const Octets& data)
{
    return digest(EVP_md5(), data);
}

inline Octets sha1(const Octets& data)
{
    return digest(EVP_sha1(), data);
}

inline Octets hmacMd5(const Octets& key, const Octets& data)
{
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_md5(), bytes(key), static_cast<int>(key.size()), bytes(data), data.size(), value,
         &size);
    return Octets(value, size);
}

inline Octets rc4(const Octets& key, const Octets& data)
{
    // The state is local, so each call starts the key stream from its first byte.
    RC4_KEY state;
    RC4_set_key(&state, static_cast<int>(key.size()), bytes(key));
    Octets out(data.size());
    out.resize(data.size());
    RC4(&state, data.size(), bytes(data), static_cast<unsigned char*>(out.begin()));
    return out;
}

} // namespace oracle
} // namespace GNET

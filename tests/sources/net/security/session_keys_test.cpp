/*
 * Checks the session key derivation by rebuilding it from OpenSSL's MD5 and HMAC-MD5: the MD5 of
 * the two connect values joined is the HMAC key for both the digest and the cipher key.
 */
#include "net/security/session_keys.h"

#include "openssl_oracle.h"

#include <gtest/gtest.h>

#include <string>

namespace GNET
{
namespace
{

// Works on a copy, so neither argument changes.
Octets concat(const Octets& a, const Octets& b)
{
    Octets joined(a);
    joined.insert(joined.end(), b.begin(), b.size());
    return joined;
}

TEST(SessionKeys, DerivedWithHmacMd5UnderMd5OfTheConnectOctets)
{
    const Octets first("account", 7);
    const Octets second("secret!", 7);
    const Octets key = oracle::md5(concat(first, second));
    const Octets peerNonce("\x01\x02\x03\x04\x05\x06\x07\x08", 8);

    EXPECT_EQ(sessionDigest(first, second, Octets("abc", 3)),
              oracle::hmacMd5(key, Octets("abc", 3)));
    // The message here is the first value followed by the nonce, 7 + 8 = 15 bytes; the order
    // matters.
    EXPECT_EQ(sessionCipherKey(first, second, peerNonce),
              oracle::hmacMd5(key, concat(first, peerNonce)));

    // The client's nonce is as long as the peer's, and the input key depends on it.
    const Octets ownNonce = sessionNonce(peerNonce.size());
    EXPECT_EQ(ownNonce.size(), 8u);
    EXPECT_NE(ownNonce, peerNonce);
    EXPECT_NE(sessionCipherKey(first, second, ownNonce),
              sessionCipherKey(first, second, peerNonce));
    // An HMAC-MD5 value is 16 bytes long, which gives a 128-bit cipher key.
    EXPECT_EQ(sessionCipherKey(first, second, ownNonce).size(), 16u);
}

} // namespace
} // namespace GNET

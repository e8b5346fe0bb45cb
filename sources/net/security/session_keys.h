#pragma once

#include "net/Octets.h"

#include <cstddef>

namespace GNET
{

// The login keys. K is MD5 of the two connect octets (first followed by second); every
// function derives it afresh from them.

// HMAC-MD5 keyed with K over input: the digest the scripts ask for.
Octets sessionDigest(const Octets& first, const Octets& second, const Octets& input);

// HMAC-MD5 keyed with K over the first connect octets followed by a nonce. With the peer's
// nonce it keys the output cipher; with the client's own nonce, the input cipher.
Octets sessionCipherKey(const Octets& first, const Octets& second, const Octets& nonce);

// The client's nonce: size random bytes. Throws Security::Exception when the kernel gives
// no random bytes, so that no key is built from predictable ones.
Octets sessionNonce(size_t size);

} // namespace GNET

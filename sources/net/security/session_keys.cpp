/*
 * Derives the login digest, the cipher keys and the nonce. Digest and cipher key share one HMAC
 * helper and differ only in the prefix fed in before the message.
 */
#include "net/security/session_keys.h"

#include "net/security/HMAC_MD5Hash.h"
#include "net/security/MD5Hash.h"
#include "net/security/Random.h"

namespace GNET
{

namespace
{

Octets hmac(const Octets& first, const Octets& second, const Octets& prefix, const Octets& message)
{
    MD5Hash keyHash;
    // Absorbing the two in turn gives the MD5 of their concatenation without building a joined
    // buffer.
    keyHash.Absorb(first.begin(), first.size());
    keyHash.Absorb(second.begin(), second.size());
    Octets key;
    keyHash.Final(key);

    HMAC_MD5Hash hash;
    hash.SetParameter(key);
    Octets part(prefix);
    hash.Update(part);
    part = message;
    hash.Update(part);
    return hash.Final(part);
}

} // namespace

Octets sessionDigest(const Octets& first, const Octets& second, const Octets& input)
{
    return hmac(first, second, Octets(), input);
}

Octets sessionCipherKey(const Octets& first, const Octets& second, const Octets& nonce)
{
    return hmac(first, second, first, nonce);
}

Octets sessionNonce(size_t size)
{
    Octets nonce(size);
    // Update overwrites only bytes that are present, so the nonce gets its full length first.
    nonce.resize(size);
    Random random;
    return random.Update(nonce);
}

} // namespace GNET

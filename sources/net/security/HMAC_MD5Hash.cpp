/*
 * Computes HMAC-MD5 by nesting two MD5 runs. SetParameter starts the inner hash with the key's
 * inner pad and keeps the outer pad; Update feeds the message to the inner hash, and Final hashes
 * the outer pad followed by the inner digest. Setting a key discards any message absorbed so far.
 */
#include "net/security/HMAC_MD5Hash.h"

#include <cstring>

namespace GNET
{

HMAC_MD5Hash::HMAC_MD5Hash() : Security(kHMAC_MD5Hash)
{
    SetParameter(Octets());
}

void HMAC_MD5Hash::SetParameter(const Octets& key)
{
    // A key longer than a block is replaced by its digest.
    const Octets shortKey = key.size() > kBlockSize ? MD5Hash::Digest(key) : key;
    uint8_t innerPad[kBlockSize];
    std::memset(innerPad, 0x36, kBlockSize);
    std::memset(m_outerPad, 0x5C, kBlockSize);
    const uint8_t* keyBytes = static_cast<const uint8_t*>(shortKey.begin());
    // Pad bytes beyond the key stay unchanged, which equals extending the key with zeros to 64
    // bytes.
    for (size_t i = 0; i < shortKey.size(); ++i)
    {
        innerPad[i] ^= keyBytes[i];
        m_outerPad[i] ^= keyBytes[i];
    }
    m_inner = MD5Hash();
    m_inner.Absorb(innerPad, kBlockSize);
}

Octets& HMAC_MD5Hash::Update(Octets& data)
{
    return m_inner.Update(data);
}

Octets& HMAC_MD5Hash::Final(Octets& data)
{
    uint8_t innerDigest[MD5Hash::kDigestSize];
    m_inner.DigestInto(innerDigest);
    MD5Hash outer;
    outer.Absorb(m_outerPad, kBlockSize);
    outer.Absorb(innerDigest, sizeof innerDigest);
    return outer.Final(data);
}

Security::Pointer HMAC_MD5Hash::Clone() const
{
    return Pointer(new HMAC_MD5Hash(*this));
}

} // namespace GNET

#pragma once

#include "net/security/DigestBlocks.h"
#include "net/security/Security.h"

#include <cstdint>

namespace GNET
{

// MD5 (RFC 1321) as a transform: Update absorbs, Final gives the 16-byte digest.
class MD5Hash : public Security
{
public:
    static constexpr size_t kDigestSize = 16;

    MD5Hash();

    Octets& Update(Octets& data) override;
    // Replaces the bytes with the digest of everything absorbed. The state is kept, so a
    // second Final gives the same value.
    Octets& Final(Octets& data) override;
    Pointer Clone() const override;

    void Absorb(const void* data, size_t size);
    void DigestInto(uint8_t out[kDigestSize]) const;
    // The digest of data alone.
    static Octets Digest(const Octets& data);

private:
    uint32_t m_state[4];
    DigestBlocks m_blocks;
};

} // namespace GNET

#pragma once

#include "net/security/DigestBlocks.h"
#include "net/security/Security.h"

#include <cstdint>

namespace GNET
{

// SHA-1 (FIPS 180-1) as a transform: Update absorbs, Final gives the 20-byte digest.
class SHA1Hash : public Security
{
public:
    static constexpr size_t kDigestSize = 20;

    SHA1Hash();

    Octets& Update(Octets& data) override;
    // Replaces the bytes with the digest of everything absorbed; the state is kept.
    Octets& Final(Octets& data) override;
    Pointer Clone() const override;

private:
    uint32_t m_state[5];
    DigestBlocks m_blocks;
};

} // namespace GNET

#pragma once

#include "net/security/MD5Hash.h"
#include "net/security/Security.h"

#include <cstdint>

namespace GNET
{

// HMAC-MD5 (RFC 2104, 64-byte blocks) as a transform: SetParameter takes the key, Update
// absorbs the message, Final gives the 16-byte value. Without a key it is HMAC with an empty
// key.
class HMAC_MD5Hash : public Security
{
public:
    HMAC_MD5Hash();

    void SetParameter(const Octets& key) override;
    Octets& Update(Octets& data) override;
    Octets& Final(Octets& data) override;
    Pointer Clone() const override;

private:
    static constexpr size_t kBlockSize = 64;

    uint8_t m_outerPad[kBlockSize];
    MD5Hash m_inner;
};

} // namespace GNET

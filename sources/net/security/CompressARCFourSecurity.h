#pragma once

#include "net/mppc/MPPCCompressor.h"
#include "net/security/ARCFour.h"
#include "net/security/Security.h"

namespace GNET
{

// MPPC compression, then RC4 over the compressed bytes: the server's output transform,
// which the client registers for test servers but never selects.
class CompressARCFourSecurity : public Security
{
public:
    CompressARCFourSecurity() : Security(kCompressARCFourSecurity)
    {
    }

    void SetParameter(const Octets& key) override
    {
        m_cipher.setKey(key.begin(), key.size());
    }

    Octets& Update(Octets& data) override
    {
        m_compressor.compress(data);
        m_cipher.apply(data.begin(), data.size());
        return data;
    }

    Pointer Clone() const override
    {
        return Pointer(new CompressARCFourSecurity(*this));
    }

private:
    ARCFour m_cipher;
    MPPCCompressor m_compressor;
};

} // namespace GNET

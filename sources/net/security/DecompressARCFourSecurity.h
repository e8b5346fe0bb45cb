#pragma once

#include "net/mppc/MPPCDecompressor.h"
#include "net/security/ARCFour.h"
#include "net/security/Security.h"

namespace GNET
{

// RC4, then MPPC decompression: the client's input transform after login.
class DecompressARCFourSecurity : public Security
{
public:
    DecompressARCFourSecurity() : Security(kDecompressARCFourSecurity)
    {
    }

    void SetParameter(const Octets& key) override
    {
        m_cipher.SetKey(key.begin(), key.size());
    }

    // Replaces the bytes with what they decompress to. Throws Security::Exception when the
    // compressed stream is corrupt, and on every call after that: the session must close.
    Octets& Update(Octets& data) override
    {
        m_cipher.Apply(data.begin(), data.size());
        if (!m_decompressor.Decompress(data))
        {
            throw Exception(m_decompressor.Error());
        }
        return data;
    }

    // Deciphers in place and hands out the decompressed bytes straight from the history.
    void UpdateInto(void* data, size_t size, ByteSink& sink) override
    {
        m_cipher.Apply(data, size);
        if (!m_decompressor.Decompress(data, size, sink))
        {
            throw Exception(m_decompressor.Error());
        }
    }

    Pointer Clone() const override
    {
        return Pointer(new DecompressARCFourSecurity(*this));
    }

private:
    ARCFour m_cipher;
    MPPCDecompressor m_decompressor;
};

} // namespace GNET

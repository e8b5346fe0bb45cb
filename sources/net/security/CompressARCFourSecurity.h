#pragma once

#include "net/mppc/MPPCCompressor.h"
#include "net/security/ARCFour.h"
#include "net/security/Security.h"

#include <vector>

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
        m_cipher.SetKey(key.begin(), key.size());
    }

    Octets& Update(Octets& data) override
    {
        m_compressor.Compress(data);
        m_cipher.Apply(data.begin(), data.size());
        return data;
    }

    // The same bytes as Update, handed on a block at a time while the rest is compressed; the
    // input is left as it is.
    void UpdateInto(void* data, size_t size, ByteSink& sink) override
    {
        EncipheringSink enciphered(m_cipher, sink);
        m_compressor.Compress(data, size, enciphered);
    }

    Pointer Clone() const override
    {
        return Pointer(new CompressARCFourSecurity(*this));
    }

private:
    // Enciphers each compressed block in a buffer of its own and hands it on.
    class EncipheringSink : public ByteSink
    {
    public:
        EncipheringSink(ARCFour& cipher, ByteSink& out) : m_cipher(cipher), m_out(out)
        {
        }
        void Write(const void* bytes, size_t size) override
        {
            m_block.assign(static_cast<const unsigned char*>(bytes),
                           static_cast<const unsigned char*>(bytes) + size);
            m_cipher.Apply(m_block.data(), size);
            m_out.Write(m_block.data(), size);
        }

    private:
        ARCFour& m_cipher;
        ByteSink& m_out;
        std::vector<unsigned char> m_block;
    };

    ARCFour m_cipher;
    MPPCCompressor m_compressor;
};

} // namespace GNET

/*
 * Computes SHA-1 incrementally. Update feeds bytes through the block buffer, which is given
 * compressSHA1 to fold full blocks into the five-word state, and Final finishes on copies of both,
 * so a digest can be taken midway and absorbing can go on.
 */
#include "net/security/SHA1Hash.h"

#include "core/support/byte_order.h"

namespace GNET
{

namespace
{

void compressSHA1(uint32_t* state, const uint8_t* block)
{
    uint32_t words[80];
    for (int i = 0; i < 16; ++i)
    {
        words[i] = engine2d::readBigEndian32(block + 4 * i);
    }
    for (int i = 16; i < 80; ++i)
    {
        // Every later word mixes four earlier ones; word 16, for example, comes from words 13, 8,
        // 2 and 0.
        words[i] = rotateLeft(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int i = 0; i < 80; ++i)
    {
        uint32_t f;
        uint32_t k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const uint32_t next = rotateLeft(a, 5) + f + e + k + words[i];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = next;
    }
    // The result is added to the old state, not stored over it, which chains this block to those
    // before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

} // namespace

SHA1Hash::SHA1Hash()
    : Security(kSHA1Hash), m_state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0},
      m_blocks(compressSHA1)
{
}

Octets& SHA1Hash::Update(Octets& data)
{
    m_blocks.Absorb(m_state, static_cast<const Octets&>(data).begin(), data.size());
    return data;
}

Octets& SHA1Hash::Final(Octets& data)
{
    // Finishing alters the state and the buffered bytes, so both are copied first.
    uint32_t state[5] = {m_state[0], m_state[1], m_state[2], m_state[3], m_state[4]};
    DigestBlocks blocks = m_blocks;
    blocks.Finish(state, true);
    uint8_t value[kDigestSize];
    for (size_t i = 0; i < kDigestSize / 4; ++i)
    {
        // Words go out most significant byte first, as SHA-1 requires: 0x67452301 would start with
        // byte 0x67.
        engine2d::writeBigEndian(value + 4 * i, state[i], 4);
    }
    return data.replace(value, sizeof value);
}

Security::Pointer SHA1Hash::Clone() const
{
    return Pointer(new SHA1Hash(*this));
}

} // namespace GNET

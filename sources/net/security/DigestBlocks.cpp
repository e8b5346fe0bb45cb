/*
 * Cuts a message of any length into 64-byte blocks for a compression function and adds the closing
 * padding. The caller owns the digest state and passes it to each call; only the bit count and the
 * unfinished block are kept here. Finish feeds padding and count through Absorb, so the last block
 * takes the same path as the message.
 */
#include "net/security/DigestBlocks.h"

#include "core/support/byte_order.h"

#include <cstring>

namespace GNET
{

DigestBlocks::DigestBlocks(Compress compress) : m_compress(compress), m_bitCount(0), m_block()
{
}

void DigestBlocks::Absorb(uint32_t* state, const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t used = static_cast<size_t>((m_bitCount / 8) % 64);
    m_bitCount += uint64_t(size) * 8;
    if (used != 0)
    {
        const size_t take = size < 64 - used ? size : 64 - used;
        std::memcpy(m_block + used, bytes, take);
        bytes += take;
        size -= take;
        used += take;
        if (used < 64)
        {
            return;
        }
        m_compress(state, m_block);
    }
    for (; size >= 64; bytes += 64, size -= 64)
    {
        m_compress(state, bytes);
    }
    if (size != 0)
    {
        std::memcpy(m_block, bytes, size);
    }
}

void DigestBlocks::Finish(uint32_t* state, bool isBigEndianCount)
{
    // Taken before the padding is absorbed, since Absorb adds the padding to m_bitCount too.
    const uint64_t bitCount = m_bitCount;
    uint8_t count[8];
    if (isBigEndianCount)
    {
        engine2d::writeBigEndian(count, bitCount, sizeof count);
    }
    else
    {
        engine2d::writeLittleEndian(count, bitCount, sizeof count);
    }
    // 0x80, zeros up to 56 bytes into a block, then the count.
    const size_t used = static_cast<size_t>((bitCount / 8) % 64);
    // With 3 bytes used, 53 of padding and 8 of count fill one block; with 60 used, 60 of padding
    // reach 120 and the count ends a second block.
    const size_t padding = used < 56 ? 56 - used : 120 - used;
    static const uint8_t kPadding[64] = {0x80};
    Absorb(state, kPadding, padding);
    Absorb(state, count, sizeof count);
}

} // namespace GNET

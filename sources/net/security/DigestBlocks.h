#pragma once

#include <cstddef>
#include <cstdint>

namespace GNET
{

// The block handling MD5 and SHA-1 share: bytes are gathered into 64-byte blocks for the
// digest's compression function, and the last block is padded with the message's bit count.
class DigestBlocks
{
public:
    using Compress = void (*)(uint32_t* state, const uint8_t* block);

    explicit DigestBlocks(Compress compress);

    void Absorb(uint32_t* state, const void* data, size_t size);
    // Pads the message and compresses the last blocks into state. The bit count is stored
    // little-endian for MD5, big-endian for SHA-1. The object is spent afterwards.
    void Finish(uint32_t* state, bool isBigEndianCount);

private:
    Compress m_compress;
    uint64_t m_bitCount;
    uint8_t m_block[64];
};

inline uint32_t rotateLeft(uint32_t value, unsigned count)
{
    return (value << count) | (value >> (32 - count));
}

} // namespace GNET

#include "net/mppc/MPPCDecompressor.h"

#include "net/OctetsSink.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace GNET
{

// Reads codes most significant bit first from whole bytes.
class MPPCDecompressor::BitReader
{
public:
    BitReader(const unsigned char* bytes, size_t size, unsigned bitOffset)
        : m_bytes(bytes), m_size(size), m_position(bitOffset)
    {
    }

    size_t Available() const
    {
        return m_size * 8 - m_position;
    }

    size_t Position() const
    {
        return m_position;
    }

    // The next 32 bits at the given distance ahead, zero past the end of the input.
    uint32_t Peek(size_t ahead = 0) const
    {
        const size_t bit = m_position + ahead;
        const size_t index = bit / 8;
        uint64_t window = 0;
        if (index + 8 <= m_size)
        {
            std::memcpy(&window, m_bytes + index, 8);
            window = __builtin_bswap64(window);
        }
        else
        {
            for (size_t i = 0; i < 8; ++i)
            {
                window = (window << 8) | (index + i < m_size ? m_bytes[index + i] : 0);
            }
        }
        return static_cast<uint32_t>((window << (bit % 8)) >> 32);
    }

    void Skip(size_t bits)
    {
        m_position += bits;
    }

    void AlignToByte()
    {
        m_position = (m_position + 7) & ~size_t(7);
    }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_position;
};

MPPCDecompressor::MPPCDecompressor()
    : m_history(), m_position(0), m_flushed(0), m_pendingBitOffset(0)
{
}

const std::string& MPPCDecompressor::Error() const
{
    return m_error;
}

bool MPPCDecompressor::Fail(std::string text)
{
    m_error = "mppc: " + text;
    return false;
}

namespace
{

// The longest code: a 16-bit offset and a 24-bit length, in whole bytes with a bit offset.
constexpr size_t kMaxCodeBytes = 6;

// A literal is 0 and 7 bits, or 10 and the low 7 bits of a byte from 0x80; bits holds the
// next 32 input bits, and starts with 0 or 10.
inline unsigned literalWidth(uint32_t bits)
{
    return bits >= 0x80000000u ? 9 : 8;
}

inline unsigned char literalByte(uint32_t bits)
{
    return static_cast<unsigned char>(bits >= 0x80000000u ? 0x80 | ((bits >> 23) & 0x7F)
                                                          : bits >> 24);
}

struct CopyOffset
{
    uint32_t value;
    unsigned width;
};

// The offset code at the front of bits, which starts with 11.
inline CopyOffset readOffset(uint32_t bits)
{
    if (bits >= 0xF0000000u)
    {
        return {(bits >> 22) & 0x3F, 10};
    }
    if (bits >= 0xE0000000u)
    {
        return {kMppcMiddleOffsetBase + ((bits >> 20) & 0xFF), 12};
    }
    return {kMppcLongOffsetBase + ((bits >> 16) & 0x1FFF), 16};
}

struct CopyLength
{
    uint32_t value;
    // 0 for a code of too many one bits.
    unsigned width;
};

// The length code at the front of bits.
inline CopyLength readLength(uint32_t bits)
{
    const unsigned ones = static_cast<unsigned>(__builtin_clz(~bits | 1u));
    if (ones == 0)
    {
        return {kMppcMinMatch, 1};
    }
    if (ones >= kMppcMaxLengthBits)
    {
        return {0, 0};
    }
    const unsigned k = ones + 1;
    const unsigned width = 2 * k;
    return {(1u << k) | ((bits >> (32 - width)) & ((1u << k) - 1)), width};
}

// Copies length bytes from offset bytes back to target, where the history has been checked
// to hold them.
inline void copyMatch(unsigned char* target, uint32_t offset, uint32_t length)
{
    const unsigned char* source = target - offset;
    if (offset >= 8)
    {
        // Eight bytes at a time, each read from bytes already in place; the last write may
        // run past the copy into bytes not decoded yet, or into the padding.
        for (uint32_t i = 0; i < length; i += 8)
        {
            uint64_t word;
            std::memcpy(&word, source + i, sizeof word);
            std::memcpy(target + i, &word, sizeof word);
        }
        return;
    }
    // A short offset may repeat the bytes just written: byte by byte.
    for (uint32_t i = 0; i < length; ++i)
    {
        target[i] = source[i];
    }
}

} // namespace

void MPPCDecompressor::Flush(ByteSink& sink)
{
    if (m_position > m_flushed)
    {
        sink.Write(m_history + m_flushed, m_position - m_flushed);
    }
    m_flushed = m_position;
}

bool MPPCDecompressor::Decompress(Octets& data)
{
    Octets out(data.size() * 4 + 64);
    OctetsSink sink(out);
    const bool isSound = Decompress(static_cast<const Octets&>(data).begin(), data.size(), sink);
    data.swap(out);
    return isSound;
}

bool MPPCDecompressor::Decompress(const void* data, size_t size, ByteSink& sink)
{
    if (!m_error.empty())
    {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t inputBit = m_pendingBitOffset;
    if (m_pending.size() != 0 && !DecodePending(bytes, size, inputBit, sink))
    {
        Flush(sink);
        return false;
    }
    if (m_pending.size() != 0)
    {
        // The head of the input is held back with the earlier bytes: the code there is
        // still incomplete.
        Flush(sink);
        m_pending.insert(m_pending.end(), bytes, size);
        return true;
    }
    BitReader reader(bytes, size, inputBit);
    const bool isSound = Decode(reader, SIZE_MAX, sink);
    Flush(sink);

    // Keep the bytes of the incomplete code, if any, for the next call.
    const size_t consumedBytes = std::min(reader.Position() / 8, size);
    m_pendingBitOffset = static_cast<unsigned>(reader.Position() % 8);
    m_pending.replace(bytes + consumedBytes, size - consumedBytes);
    return isSound;
}

bool MPPCDecompressor::DecodePending(const unsigned char* bytes, size_t size, size_t& inputBit,
                                     ByteSink& sink)
{
    // A code that starts in the held-back bytes ends within the next few input bytes, so
    // those are all it needs beside them.
    unsigned char joined[2 * kMaxCodeBytes + 8];
    const size_t held = m_pending.size();
    const size_t head = std::min(size, sizeof joined - held);
    std::memcpy(joined, static_cast<const Octets&>(m_pending).begin(), held);
    std::memcpy(joined + held, bytes, head);
    BitReader reader(joined, held + head, m_pendingBitOffset);
    if (!Decode(reader, held * 8, sink))
    {
        return false;
    }
    if (reader.Position() < held * 8)
    {
        // Still incomplete with all of the input beside it (the input was that short).
        const size_t consumedBytes = reader.Position() / 8;
        m_pendingBitOffset = static_cast<unsigned>(reader.Position() % 8);
        m_pending.erase(size_t(0), consumedBytes);
        return true;
    }
    inputBit = reader.Position() - held * 8;
    m_pending.clear();
    m_pendingBitOffset = 0;
    return true;
}

bool MPPCDecompressor::Decode(BitReader& reader, size_t stopBit, ByteSink& sink)
{
    // The reader and the history position are worked on in locals and stored back on the way
    // out: the history's byte stores could alias the members, which would then go through
    // memory at every code.
    BitReader in = reader;
    size_t position = m_position;
    const auto leave = [&](bool isSound)
    {
        reader = in;
        m_position = position;
        return isSound;
    };
    while (in.Position() < stopBit)
    {
        const size_t available = in.Available();
        if (available == 0)
        {
            return leave(true);
        }
        const uint32_t bits = in.Peek();
        if (bits < 0xC0000000u)
        {
            const unsigned width = literalWidth(bits);
            if (available < width)
            {
                return leave(true);
            }
            if (position == kMppcHistorySize)
            {
                return leave(Fail("literal past the end of the history"));
            }
            m_history[position++] = literalByte(bits);
            in.Skip(width);
            continue;
        }
        const CopyOffset offset = readOffset(bits);
        if (available < offset.width)
        {
            return leave(true);
        }
        if (offset.value == 0)
        {
            in.Skip(offset.width);
            in.AlignToByte();
            position = EndBlock(position, sink);
            continue;
        }
        const CopyLength length = readLength(in.Peek(offset.width));
        if (length.width == 0)
        {
            // Zero bits stand in past the end, so twelve ones are all real input.
            return leave(
                Fail("invalid length code at bit " + std::to_string(in.Position() + offset.width)));
        }
        if (available < offset.width + length.width)
        {
            return leave(true);
        }
        if (offset.value > position || length.value > kMppcHistorySize - position)
        {
            return leave(FailCopy(offset.value, length.value, position));
        }
        in.Skip(offset.width + length.width);
        copyMatch(m_history + position, offset.value, length.value);
        position += length.value;
    }
    return leave(true);
}

size_t MPPCDecompressor::EndBlock(size_t position, ByteSink& sink)
{
    // Hands out the block's bytes, and restarts a full history in step with the compressor.
    m_position = position;
    Flush(sink);
    if (position == kMppcHistorySize)
    {
        m_position = 0;
        m_flushed = 0;
    }
    return m_position;
}

bool MPPCDecompressor::FailCopy(uint32_t offset, uint32_t length, size_t position)
{
    if (offset > position)
    {
        return Fail("copy from offset " + std::to_string(offset) + " at history position " +
                    std::to_string(position));
    }
    return Fail("copy of " + std::to_string(length) + " bytes at history position " +
                std::to_string(position));
}

} // namespace GNET

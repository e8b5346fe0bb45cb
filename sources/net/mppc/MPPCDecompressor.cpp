#include "net/mppc/MPPCDecompressor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace GNET
{

using namespace mppc;

// Reads codes most significant bit first from whole bytes.
class MPPCDecompressor::BitReader
{
public:
    BitReader(const unsigned char* bytes, size_t size, unsigned bitOffset)
        : m_bytes(bytes), m_size(size), m_position(bitOffset)
    {
    }

    size_t available() const
    {
        return m_size * 8 - m_position;
    }

    size_t position() const
    {
        return m_position;
    }

    // The next 32 bits at the given distance ahead, zero past the end of the input.
    uint32_t peek(size_t ahead = 0) const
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

    void skip(size_t bits)
    {
        m_position += bits;
    }

    void alignToByte()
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

const std::string& MPPCDecompressor::error() const
{
    return m_error;
}

bool MPPCDecompressor::fail(std::string text)
{
    m_error = "mppc: " + text;
    return false;
}

namespace
{

// Collects decoded bytes into one buffer.
class OctetsSink : public ByteSink
{
public:
    explicit OctetsSink(Octets& out) : m_out(out)
    {
    }

    void write(const void* bytes, size_t size) override
    {
        m_out.insert(m_out.end(), bytes, size);
    }

private:
    Octets& m_out;
};

// The longest code: a 16-bit offset and a 24-bit length, in whole bytes with a bit offset.
constexpr size_t kMaxCodeBytes = 6;

} // namespace

void MPPCDecompressor::flush(ByteSink& sink)
{
    if (m_position > m_flushed)
    {
        sink.write(m_history + m_flushed, m_position - m_flushed);
    }
    m_flushed = m_position;
}

bool MPPCDecompressor::decompress(Octets& data)
{
    Octets out(data.size() * 4 + 64);
    OctetsSink sink(out);
    const bool isSound = decompress(static_cast<const Octets&>(data).begin(), data.size(), sink);
    data.swap(out);
    return isSound;
}

bool MPPCDecompressor::decompress(const void* data, size_t size, ByteSink& sink)
{
    if (!m_error.empty())
    {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t inputBit = m_pendingBitOffset;
    if (m_pending.size() != 0 && !decodePending(bytes, size, inputBit, sink))
    {
        flush(sink);
        return false;
    }
    if (m_pending.size() != 0)
    {
        // The head of the input is held back with the earlier bytes: the code there is
        // still incomplete.
        flush(sink);
        m_pending.insert(m_pending.end(), bytes, size);
        return true;
    }
    BitReader reader(bytes, size, inputBit);
    const bool isSound = decode(reader, SIZE_MAX, sink);
    flush(sink);

    // Keep the bytes of the incomplete code, if any, for the next call.
    const size_t consumedBytes = std::min(reader.position() / 8, size);
    m_pendingBitOffset = static_cast<unsigned>(reader.position() % 8);
    m_pending.replace(bytes + consumedBytes, size - consumedBytes);
    return isSound;
}

bool MPPCDecompressor::decodePending(const unsigned char* bytes, size_t size, size_t& inputBit,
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
    if (!decode(reader, held * 8, sink))
    {
        return false;
    }
    if (reader.position() < held * 8)
    {
        // Still incomplete with all of the input beside it (the input was that short).
        const size_t consumedBytes = reader.position() / 8;
        m_pendingBitOffset = static_cast<unsigned>(reader.position() % 8);
        m_pending.erase(size_t(0), consumedBytes);
        return true;
    }
    inputBit = reader.position() - held * 8;
    m_pending.clear();
    m_pendingBitOffset = 0;
    return true;
}

bool MPPCDecompressor::decode(BitReader& reader, size_t stopBit, ByteSink& sink)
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
    while (in.position() < stopBit)
    {
        const size_t available = in.available();
        if (available == 0)
        {
            return leave(true);
        }
        const uint32_t bits = in.peek();
        if (bits < 0xC0000000u)
        {
            // A literal: 0 and 7 bits, or 10 and the low 7 bits of a byte from 0x80.
            const bool isHigh = bits >= 0x80000000u;
            const unsigned width = isHigh ? 9 : 8;
            if (available < width)
            {
                return leave(true);
            }
            if (position == kHistorySize)
            {
                return leave(fail("literal past the end of the history"));
            }
            m_history[position++] =
                static_cast<unsigned char>(isHigh ? 0x80 | ((bits >> 23) & 0x7F) : bits >> 24);
            in.skip(width);
            continue;
        }

        uint32_t offset;
        unsigned offsetWidth;
        if (bits >= 0xF0000000u)
        {
            offset = (bits >> 22) & 0x3F;
            offsetWidth = 10;
        }
        else if (bits >= 0xE0000000u)
        {
            offset = kMiddleOffsetBase + ((bits >> 20) & 0xFF);
            offsetWidth = 12;
        }
        else
        {
            offset = kLongOffsetBase + ((bits >> 16) & 0x1FFF);
            offsetWidth = 16;
        }
        if (available < offsetWidth)
        {
            return leave(true);
        }

        if (offset == 0)
        {
            // End of block: hand out its bytes, and restart a full history in step with the
            // compressor.
            in.skip(offsetWidth);
            in.alignToByte();
            m_position = position;
            flush(sink);
            if (position == kHistorySize)
            {
                position = 0;
                m_position = 0;
                m_flushed = 0;
            }
            continue;
        }

        const uint32_t lengthBits = in.peek(offsetWidth);
        const unsigned ones = static_cast<unsigned>(__builtin_clz(~lengthBits | 1u));
        uint32_t length;
        unsigned lengthWidth;
        if (ones == 0)
        {
            length = kMinMatch;
            lengthWidth = 1;
        }
        else if (ones < kMaxLengthBits)
        {
            const unsigned k = ones + 1;
            lengthWidth = 2 * k;
            length = (1u << k) | ((lengthBits >> (32 - lengthWidth)) & ((1u << k) - 1));
        }
        else
        {
            // Zero bits stand in past the end, so twelve ones are all real input.
            return leave(
                fail("invalid length code at bit " + std::to_string(in.position() + offsetWidth)));
        }
        if (available < offsetWidth + lengthWidth)
        {
            return leave(true);
        }
        if (offset > position)
        {
            return leave(fail("copy from offset " + std::to_string(offset) +
                              " at history position " + std::to_string(position)));
        }
        if (length > kHistorySize - position)
        {
            return leave(fail("copy of " + std::to_string(length) + " bytes at history position " +
                              std::to_string(position)));
        }
        in.skip(offsetWidth + lengthWidth);
        unsigned char* target = m_history + position;
        const unsigned char* source = target - offset;
        if (offset >= 8)
        {
            // Eight bytes at a time, each read from bytes already in place; the last write
            // may run past the copy into bytes not decoded yet, or into the padding.
            for (uint32_t i = 0; i < length; i += 8)
            {
                uint64_t word;
                std::memcpy(&word, source + i, sizeof word);
                std::memcpy(target + i, &word, sizeof word);
            }
        }
        else
        {
            // A short offset may repeat the bytes just written: byte by byte.
            for (uint32_t i = 0; i < length; ++i)
            {
                target[i] = source[i];
            }
        }
        position += length;
    }
    return leave(true);
}

} // namespace GNET

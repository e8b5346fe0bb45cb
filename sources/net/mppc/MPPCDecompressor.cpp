#include "net/mppc/MPPCDecompressor.h"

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

void MPPCDecompressor::flush(Octets& out)
{
    if (m_position > m_flushed)
    {
        out.insert(out.end(), m_history + m_flushed, m_position - m_flushed);
    }
    m_flushed = m_position;
}

bool MPPCDecompressor::decompress(Octets& data)
{
    if (!m_error.empty())
    {
        data.clear();
        return false;
    }
    Octets input;
    if (m_pending.size() == 0)
    {
        input = data;
    }
    else
    {
        input.swap(m_pending);
        input.insert(input.end(), static_cast<const Octets&>(data).begin(), data.size());
    }
    const unsigned char* bytes =
        static_cast<const unsigned char*>(static_cast<const Octets&>(input).begin());
    BitReader reader(bytes, input.size(), m_pendingBitOffset);
    Octets out(input.size() * 4 + 64);
    const bool isSound = decode(reader, out);
    flush(out);

    // Keep the bytes of the incomplete code, if any, for the next call.
    const size_t consumedBytes = reader.position() / 8;
    m_pendingBitOffset = static_cast<unsigned>(reader.position() % 8);
    m_pending.replace(bytes + consumedBytes, input.size() - consumedBytes);
    data.swap(out);
    return isSound;
}

bool MPPCDecompressor::decode(BitReader& reader, Octets& out)
{
    while (true)
    {
        const size_t available = reader.available();
        if (available == 0)
        {
            return true;
        }
        const uint32_t bits = reader.peek();
        if (bits < 0xC0000000u)
        {
            // A literal: 0 and 7 bits, or 10 and the low 7 bits of a byte from 0x80.
            const bool isHigh = bits >= 0x80000000u;
            const unsigned width = isHigh ? 9 : 8;
            if (available < width)
            {
                return true;
            }
            if (m_position == kHistorySize)
            {
                return fail("literal past the end of the history");
            }
            m_history[m_position++] =
                static_cast<unsigned char>(isHigh ? 0x80 | ((bits >> 23) & 0x7F) : bits >> 24);
            reader.skip(width);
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
            return true;
        }

        if (offset == 0)
        {
            // End of block: hand out its bytes, and restart a full history in step with the
            // compressor.
            reader.skip(offsetWidth);
            reader.alignToByte();
            flush(out);
            if (m_position == kHistorySize)
            {
                m_position = 0;
                m_flushed = 0;
            }
            continue;
        }

        const uint32_t lengthBits = reader.peek(offsetWidth);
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
            return fail("invalid length code at bit " +
                        std::to_string(reader.position() + offsetWidth));
        }
        if (available < offsetWidth + lengthWidth)
        {
            return true;
        }
        if (offset > m_position)
        {
            return fail("copy from offset " + std::to_string(offset) + " at history position " +
                        std::to_string(m_position));
        }
        if (length > kHistorySize - m_position)
        {
            return fail("copy of " + std::to_string(length) + " bytes at history position " +
                        std::to_string(m_position));
        }
        reader.skip(offsetWidth + lengthWidth);
        unsigned char* target = m_history + m_position;
        const unsigned char* source = target - offset;
        if (offset >= length)
        {
            std::memcpy(target, source, length);
        }
        else
        {
            // An offset shorter than the length repeats the bytes just written.
            for (uint32_t i = 0; i < length; ++i)
            {
                target[i] = source[i];
            }
        }
        m_position += length;
    }
}

} // namespace GNET

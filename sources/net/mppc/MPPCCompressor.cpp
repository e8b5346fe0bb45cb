#include "net/mppc/MPPCCompressor.h"

#include "core/support/byte_order.h"
#include "net/OctetsSink.h"

#include <algorithm>
#include <cstring>

namespace GNET
{

namespace
{

// Packs codes most significant bit first. Every code stores eight bytes and moves the
// cursor past the whole ones, with no branch on how many there are (the 8- and 9-bit
// literals make that count irregular); the bits of an unfinished byte are stored again with
// the next code. The output buffer has eight bytes of room past its content for this.
class BitWriter
{
public:
    explicit BitWriter(unsigned char* out) : m_out(out), m_bits(0), m_count(0)
    {
    }

    // Appends the low count bits of code; count is from 1 to 24, so that the bits of an
    // unfinished byte (fewer than 8) and the new ones fit in 32.
    void Put(uint32_t code, unsigned count)
    {
        m_bits = (m_bits << count) | code;
        m_count += count;
        engine2d::writeBigEndian(m_out, m_bits << (64 - m_count), 8);
        m_out += m_count / 8;
        m_count %= 8;
    }

    // Chosen without a branch: the byte values come in no order a branch could learn.
    void PutLiteral(uint8_t byte)
    {
        const bool isHigh = byte >= 0x80;
        Put(isHigh ? kMppcHighLiteralPrefix | (byte & 0x7Fu) : byte, isHigh ? 9 : 8);
    }

    void PutCopy(uint32_t offset, uint32_t length)
    {
        if (offset < kMppcMiddleOffsetBase)
        {
            Put(kMppcShortOffsetPrefix | offset, 10);
        }
        else if (offset < kMppcLongOffsetBase)
        {
            Put(kMppcMiddleOffsetPrefix | (offset - kMppcMiddleOffsetBase), 12);
        }
        else
        {
            Put(kMppcLongOffsetPrefix | (offset - kMppcLongOffsetBase), 16);
        }
        if (length == kMppcMinMatch)
        {
            Put(0, 1);
            return;
        }
        const unsigned k = 31 - static_cast<unsigned>(__builtin_clz(length));
        // k - 1 ones and a zero, i.e. 2^k - 2 in k bits, then the low k bits of the length.
        Put((((1u << k) - 2) << k) | (length & ((1u << k) - 1)), 2 * k);
    }

    // Ends the block with its code and zero bits up to the byte boundary.
    void PutEndOfBlock()
    {
        Put(kMppcShortOffsetPrefix, 10);
        if (m_count != 0)
        {
            Put(0, 8 - m_count);
        }
    }

    unsigned char* End() const
    {
        return m_out;
    }

private:
    unsigned char* m_out;
    uint64_t m_bits;
    unsigned m_count;
};

// How many bytes from a and b on are equal, at most limit. The eight-byte reads may pass
// limit by up to seven bytes, which the history's padding allows.
size_t matchingBytes(const unsigned char* a, const unsigned char* b, size_t limit)
{
    size_t count = 0;
    while (count < limit)
    {
        const uint64_t difference =
            engine2d::readLittleEndian64(a + count) ^ engine2d::readLittleEndian64(b + count);
        if (difference != 0)
        {
            count += static_cast<size_t>(__builtin_ctzll(difference)) / 8;
            return count < limit ? count : limit;
        }
        count += 8;
    }
    return limit;
}

} // namespace

MPPCCompressor::MPPCCompressor() : m_history(), m_position(0), m_candidates(), m_blockOutput()
{
}

unsigned char* MPPCCompressor::CompressBlock(size_t end, unsigned char* out)
{
    BitWriter writer(out);
    const unsigned char* history = m_history;
    size_t p = m_position;
    while (end - p > 2)
    {
        const size_t candidate = m_candidates[history[p]];
        m_candidates[history[p]] = static_cast<uint16_t>(p);
        // The candidate's bytes may have been overwritten since: compare all three.
        if (candidate < p && ((engine2d::readLittleEndian32(history + candidate) ^
                               engine2d::readLittleEndian32(history + p)) &
                              0xFFFFFFu) == 0)
        {
            // Greedy extension; positions inside the match are not entered as candidates.
            const size_t length =
                kMppcMinMatch + matchingBytes(history + candidate + kMppcMinMatch,
                                              history + p + kMppcMinMatch, end - p - kMppcMinMatch);
            writer.PutCopy(static_cast<uint32_t>(p - candidate), static_cast<uint32_t>(length));
            p += length;
        }
        else
        {
            writer.PutLiteral(history[p++]);
        }
    }
    while (p < end)
    {
        writer.PutLiteral(history[p++]);
    }
    writer.PutEndOfBlock();
    m_position = end;
    return writer.End();
}

void MPPCCompressor::Compress(Octets& data)
{
    const size_t size = data.size();
    if (size == 0)
    {
        return;
    }
    // Worst case: 9 bits per literal, and per block the end-of-block code with its padding.
    Octets out(9 * size / 8 + 4 * (size / kMppcHistorySize + 2));
    OctetsSink sink(out);
    Compress(static_cast<const Octets&>(data).begin(), size, sink);
    data.swap(out);
}

void MPPCCompressor::Compress(const void* data, size_t size, ByteSink& out)
{
    if (size == 0)
    {
        return;
    }
    const auto* in = static_cast<const unsigned char*>(data);
    // A block never crosses the history's end: fill it up, restart, and go on from the start.
    size_t done = 0;
    while (true)
    {
        const size_t room = kMppcHistorySize - m_position;
        const size_t take = std::min(room, size - done);
        std::memcpy(m_history + m_position, in + done, take);
        done += take;
        const unsigned char* end = CompressBlock(m_position + take, m_blockOutput);
        out.Write(m_blockOutput, static_cast<size_t>(end - m_blockOutput));
        if (m_position < kMppcHistorySize)
        {
            break;
        }
        // A full history restarts even when no input is left: the peer then sees the
        // restart followed by a block of only the end-of-block code.
        m_position = 0;
    }
}

} // namespace GNET

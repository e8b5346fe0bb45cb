/*
 * Turns Base64 text into bytes in two layers. base64Decode checks the input, allocates for the
 * worst case and trims the result; base64DecodeInto does the work, looking each character up in a
 * table built at compile time and gathering four 6-bit values into three bytes.
 */
#include "core/support/base64.h"

#include "core/log/SGLog.h"

#include <array>
#include <cstddef>

namespace engine2d
{

namespace
{

// Cannot be mistaken for a decoded value, since those run from 0 to 63.
constexpr unsigned char kInvalid = 0xFF;

constexpr std::array<unsigned char, 256> makeDecodeTable()
{
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<unsigned char, 256> table{};
    for (unsigned char& value : table)
    {
        value = kInvalid;
    }
    for (unsigned char i = 0; i < 64; ++i)
    {
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    }
    return table;
}

constexpr std::array<unsigned char, 256> kDecodeTable = makeDecodeTable();

// Decodes into out, which must hold inLength * 3 / 4 + 1 bytes. Returns false when the text
// ends at "=" with a single character of a group pending.
bool base64DecodeInto(const unsigned char* in, size_t inLength, unsigned char* out,
                      size_t& outLength)
{
    unsigned long accumulator = 0;
    int pending = 0;
    bool metPadding = false;
    size_t written = 0;
    for (size_t i = 0; i < inLength; ++i)
    {
        const unsigned char c = in[i];
        if (c == '=')
        {
            metPadding = true;
            break;
        }
        const unsigned char value = kDecodeTable[c];
        if (value == kInvalid)
        {
            // Skipped without counting, so a line break in the middle of a group does not disturb
            // it.
            continue;
        }
        // Adding works like OR here, as the shift after the previous character left the low six
        // bits clear. Example: "TWFu" gives 19, 22, 5, 46, which make 0x4D616E, the bytes "Man".
        accumulator += value;
        if (++pending == 4)
        {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
            out[written++] = static_cast<unsigned char>(accumulator);
            accumulator = 0;
            pending = 0;
        }
        else
        {
            accumulator <<= 6;
        }
    }

    if (metPadding)
    {
        // The accumulator was shifted once more after the last character, so two pending
        // characters sit in bits 23-12 and three in bits 23-6.
        if (pending == 3)
        {
            out[written++] = static_cast<unsigned char>(accumulator >> 16);
            out[written++] = static_cast<unsigned char>(accumulator >> 8);
        }
        else if (pending == 2)
        {
            // Example: "TQ==" gives 19 and 16; (19 * 64 + 16) * 64 = 78848, and shifted right by
            // 10 that is 77, the letter "M".
            out[written++] = static_cast<unsigned char>(accumulator >> 10);
        }
        else if (pending == 1)
        {
            // One character carries six bits, too few for a byte.
            return false;
        }
    }
    outLength = written;
    return true;
}

} // namespace

ByteBuffer base64Decode(const unsigned char* in, unsigned int inLength)
{
    if (inLength == 0)
    {
        return {};
    }
    if (in == nullptr)
    {
        SGLogError("base64Decode: null text with length %u", inLength);
        return {};
    }

    // Widened before the multiplication, so a long text does not overflow 32 bits where size_t is
    // wider. Seven characters reserve 7 * 3 / 4 + 1 = 6 bytes.
    const size_t capacity = static_cast<size_t>(inLength) * 3 / 4 + 1;
    ByteBuffer buffer = ByteBuffer::allocate(capacity);
    if (buffer.empty())
    {
        SGLogError("base64Decode: cannot allocate %zu bytes", capacity);
        return {};
    }
    size_t decoded = 0;
    if (!base64DecodeInto(in, inLength, buffer.data(), decoded))
    {
        SGLogError("base64Decode: a single character before the padding in %u bytes of text",
                    inLength);
        return {};
    }
    // Skipped characters and padding make the result shorter than the reserved size.
    buffer.truncate(decoded);
    return buffer;
}

} // namespace engine2d

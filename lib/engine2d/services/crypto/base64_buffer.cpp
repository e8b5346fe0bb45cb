/*
 * Converts between bytes and Base64 text in buffers the caller owns. The caller asks the matching
 * length function first and allocates that much, because the encode and decode functions take no
 * buffer size and check none. Both decoding functions measure the text with leadingAlphabetLength,
 * so the size and the decoded bytes agree on where the input ends.
 */
#include "services/crypto/base64_buffer.h"

#include <cstring>

namespace engine2d
{
namespace extra
{

namespace
{

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c)
{
    // strchr also matches the alphabet's terminating zero, which would give the value 64.
    if (c == 0)
    {
        return -1;
    }
    const char* found = std::strchr(kAlphabet, c);
    return found != nullptr ? static_cast<int>(found - kAlphabet) : -1;
}

size_t leadingAlphabetLength(const char* text)
{
    size_t k = 0;
    while (text[k] != 0 && valueOf(static_cast<unsigned char>(text[k])) >= 0)
    {
        ++k;
    }
    return k;
}

} // namespace

size_t base64EncodeLength(size_t n)
{
    // Each started group of three bytes takes four characters: 4 bytes need 9 with the zero, and 0
    // bytes need 1.
    return (n + 2) / 3 * 4 + 1;
}

size_t base64EncodeBuffer(char* output, const unsigned char* input, size_t n)
{
    size_t written = 0;
    size_t i = 0;
    for (; i + 3 <= n; i += 3)
    {
        // Three bytes form 24 bits, read as four 6-bit indexes: "Man" gives 19, 22, 5, 46, which
        // is "TWFu".
        const unsigned group = (input[i] << 16) | (input[i + 1] << 8) | input[i + 2];
        output[written++] = kAlphabet[(group >> 18) & 63];
        output[written++] = kAlphabet[(group >> 12) & 63];
        output[written++] = kAlphabet[(group >> 6) & 63];
        output[written++] = kAlphabet[group & 63];
    }
    const size_t rest = n - i;
    if (rest > 0)
    {
        // Absent bytes count as zero bits: "M" alone becomes "TQ==".
        const unsigned group = (input[i] << 16) | (rest == 2 ? input[i + 1] << 8 : 0);
        output[written++] = kAlphabet[(group >> 18) & 63];
        output[written++] = kAlphabet[(group >> 12) & 63];
        output[written++] = rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        output[written++] = '=';
    }
    output[written++] = 0;
    return written;
}

size_t base64DecodeLength(const char* text)
{
    // Rounds up to whole groups, so "TWE=" with three leading characters reserves 4 bytes for 2
    // decoded ones and the zero.
    return (leadingAlphabetLength(text) + 3) / 4 * 3 + 1;
}

size_t base64DecodeBuffer(unsigned char* output, const char* text)
{
    const size_t k = leadingAlphabetLength(text);
    size_t written = 0;
    size_t i = 0;
    for (; i + 4 <= k; i += 4)
    {
        unsigned group = 0;
        for (size_t j = 0; j < 4; ++j)
        {
            group = (group << 6) | valueOf(static_cast<unsigned char>(text[i + j]));
        }
        output[written++] = static_cast<unsigned char>(group >> 16);
        output[written++] = static_cast<unsigned char>(group >> 8);
        output[written++] = static_cast<unsigned char>(group);
    }
    const size_t rest = k - i;
    // One leftover character holds only six bits and is dropped.
    if (rest >= 2)
    {
        unsigned group = 0;
        for (size_t j = 0; j < rest; ++j)
        {
            group = (group << 6) | valueOf(static_cast<unsigned char>(text[i + j]));
        }
        // Moves the bits to where a full group has them, so the same shifts apply: "TQ" yields 77,
        // the byte "M".
        group <<= 6 * (4 - rest);
        output[written++] = static_cast<unsigned char>(group >> 16);
        if (rest == 3)
        {
            output[written++] = static_cast<unsigned char>(group >> 8);
        }
    }
    // Unlike the encoder's, this zero is not counted in the return value.
    output[written] = 0;
    return written;
}

} // namespace extra
} // namespace engine2d

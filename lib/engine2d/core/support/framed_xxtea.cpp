#include "core/support/framed_xxtea.h"

#include "core/support/xxtea.h"

#include <cstring>
#include <limits>
#include <vector>

namespace engine2d
{

namespace
{

// Packs bytes little-endian into words; a last partial word is filled with zero bytes.
std::vector<uint32_t> toWords(const unsigned char* data, uint32_t length, uint32_t wordCount)
{
    std::vector<uint32_t> words(wordCount, 0);
    for (uint32_t i = 0; i < length; ++i)
    {
        words[i / 4] |= static_cast<uint32_t>(data[i]) << (8 * (i % 4));
    }
    return words;
}

void toKeyWords(const unsigned char* key, uint32_t keyLength, uint32_t out[4])
{
    unsigned char padded[16] = {};
    if (key != nullptr)
    {
        std::memcpy(padded, key, keyLength < 16 ? keyLength : 16);
    }
    const std::vector<uint32_t> words = toWords(padded, 16, 4);
    std::memcpy(out, words.data(), 16);
}

// Unpacks the first `length` bytes of the words into `out`, which holds at least that many.
void toBytes(const std::vector<uint32_t>& words, uint32_t length, unsigned char* out)
{
    for (uint32_t i = 0; i < length; ++i)
    {
        out[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
}

// The deciphered words of `length` bytes, and the plaintext length their last word stores; 0
// when that length cannot be right (a wrong key or damaged data).
uint32_t decryptWords(const unsigned char* data, uint32_t length, const unsigned char* key,
                      uint32_t keyLength, std::vector<uint32_t>& words)
{
    const uint32_t wordCount = static_cast<uint32_t>((uint64_t(length) + 3) / 4);
    words = toWords(data, length, wordCount);
    uint32_t keyWords[4];
    toKeyWords(key, keyLength, keyWords);
    xxteaDecryptWords(words.data(), words.size(), keyWords);

    // The stored length must fit the last data word.
    const int64_t stored = words[wordCount - 1];
    const int64_t maximum = 4 * (int64_t(wordCount) - 1);
    if (stored < maximum - 3 || stored > maximum)
    {
        return 0;
    }
    return static_cast<uint32_t>(stored);
}

} // namespace

ByteBuffer xxteaEncrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                        uint32_t keyLength)
{
    // The words and the appended length word must fit the 32-bit output length.
    if ((dataLength > 0 && data == nullptr) || dataLength > 0xFFFFFFF0u)
    {
        return ByteBuffer();
    }
    const uint32_t wordCount = (dataLength + 3) / 4 + 1;
    std::vector<uint32_t> words = toWords(data, dataLength, wordCount);
    words[wordCount - 1] = dataLength;
    uint32_t keyWords[4];
    toKeyWords(key, keyLength, keyWords);
    xxteaEncryptWords(words.data(), words.size(), keyWords);
    ByteBuffer out = ByteBuffer::allocate(wordCount * 4);
    if (!out.empty())
    {
        toBytes(words, wordCount * 4, out.data());
    }
    return out;
}

ByteBuffer xxteaDecrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                        uint32_t keyLength)
{
    if (data == nullptr || dataLength == 0)
    {
        return ByteBuffer();
    }
    std::vector<uint32_t> words;
    const uint32_t plainLength = decryptWords(data, dataLength, key, keyLength, words);
    ByteBuffer out = ByteBuffer::allocate(plainLength);
    if (!out.empty())
    {
        toBytes(words, plainLength, out.data());
    }
    return out;
}

void xxteaDecryptInPlace(ByteBuffer& data, size_t offset, const unsigned char* key,
                         uint32_t keyLength)
{
    if (offset >= data.size() || data.size() - offset > std::numeric_limits<uint32_t>::max())
    {
        data.clear();
        return;
    }
    std::vector<uint32_t> words;
    const uint32_t plainLength = decryptWords(data.data() + offset,
                                              static_cast<uint32_t>(data.size() - offset), key,
                                              keyLength, words);
    // The plaintext is never longer than the ciphertext, so it fits where the data began.
    if (plainLength > 0)
    {
        toBytes(words, plainLength, data.data());
    }
    data.truncate(plainLength);
}

} // namespace engine2d

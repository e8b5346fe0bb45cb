#include "core/support/framed_xxtea.h"

#include "core/support/xxtea.h"

#include <cstring>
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
    std::memcpy(padded, key, keyLength < 16 ? keyLength : 16);
    const std::vector<uint32_t> words = toWords(padded, 16, 4);
    std::memcpy(out, words.data(), 16);
}

unsigned char* toBytes(const std::vector<uint32_t>& words, uint32_t length, uint32_t* outLength)
{
    auto* bytes = new unsigned char[length + 1];
    for (uint32_t i = 0; i < length; ++i)
    {
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
    bytes[length] = 0;
    *outLength = length;
    return bytes;
}

} // namespace

unsigned char* xxteaEncrypt(const unsigned char* data, uint32_t dataLength,
                            const unsigned char* key, uint32_t keyLength, uint32_t* outLength)
{
    *outLength = 0;
    // The words and the appended length word must fit the 32-bit output length.
    if ((dataLength > 0 && data == nullptr) || dataLength > 0xFFFFFFF0u)
    {
        return nullptr;
    }
    const uint32_t wordCount = (dataLength + 3) / 4 + 1;
    std::vector<uint32_t> words = toWords(data, dataLength, wordCount);
    words[wordCount - 1] = dataLength;
    uint32_t keyWords[4];
    toKeyWords(key, key != nullptr ? keyLength : 0, keyWords);
    xxteaEncryptWords(words.data(), words.size(), keyWords);
    return toBytes(words, wordCount * 4, outLength);
}

unsigned char* xxteaDecrypt(const unsigned char* data, uint32_t dataLength,
                            const unsigned char* key, uint32_t keyLength, uint32_t* outLength)
{
    *outLength = 0;
    if (data == nullptr || dataLength == 0)
    {
        return nullptr;
    }
    const uint32_t wordCount = static_cast<uint32_t>((uint64_t(dataLength) + 3) / 4);
    std::vector<uint32_t> words = toWords(data, dataLength, wordCount);
    uint32_t keyWords[4];
    toKeyWords(key, key != nullptr ? keyLength : 0, keyWords);
    xxteaDecryptWords(words.data(), words.size(), keyWords);

    // The stored length must fit the last data word; anything else means a wrong key or
    // damaged data.
    const int64_t stored = words[wordCount - 1];
    const int64_t maximum = 4 * (int64_t(wordCount) - 1);
    if (stored < maximum - 3 || stored > maximum || stored == 0)
    {
        return nullptr;
    }
    return toBytes(words, static_cast<uint32_t>(stored), outLength);
}

} // namespace engine2d

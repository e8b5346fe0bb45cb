/*
 * Enciphers and deciphers an array of words in place, each pass changing every word by a mix of
 * its two neighbours, the running sum and a key word. Decryption walks passes, words and sum
 * backwards.
 */
#include "core/support/xxtea.h"

namespace engine2d
{

namespace
{

constexpr uint32_t kDelta = 0x9E3779B9;

uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const uint32_t key[4])
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
           ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

} // namespace

void xxteaEncryptWords(uint32_t* words, size_t count, const uint32_t key[4])
{
    if (count < 2)
    {
        return;
    }
    // Short blocks get more passes: 2 words give 32, 53 or more give 6.
    size_t rounds = 6 + 52 / count;
    uint32_t sum = 0;
    uint32_t z = words[count - 1];
    do
    {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = 0; p < count; ++p)
        {
            const uint32_t y = words[(p + 1) % count];
            z = words[p] += mix(sum, y, z, p, e, key);
        }
    } while (--rounds > 0);
}

void xxteaDecryptWords(uint32_t* words, size_t count, const uint32_t key[4])
{
    if (count < 2)
    {
        return;
    }
    size_t rounds = 6 + 52 / count;
    // The sum that encryption ended on, modulo 2^32.
    uint32_t sum = static_cast<uint32_t>(rounds * kDelta);
    uint32_t y = words[0];
    do
    {
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = count; p-- > 0;)
        {
            // Word 0 takes the last word, already restored in this pass.
            const uint32_t z = words[(p + count - 1) % count];
            y = words[p] -= mix(sum, y, z, p, e, key);
        }
        sum -= kDelta;
    } while (--rounds > 0);
}

} // namespace engine2d

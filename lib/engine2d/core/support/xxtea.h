#pragma once

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// Enciphers count 32-bit words in place with XXTEA (corrected block TEA, delta 0x9E3779B9,
// 6 + 52 / count passes) under a 128-bit key. Fewer than two words are left as they are.
void xxteaEncryptWords(uint32_t* words, size_t count, const uint32_t key[4]);
// The inverse of xxteaEncryptWords.
void xxteaDecryptWords(uint32_t* words, size_t count, const uint32_t key[4]);

} // namespace engine2d

#pragma once

#include <cstdint>

namespace engine2d
{

// XXTEA (corrected block TEA) over little-endian 32-bit words with a 128-bit key. Keys shorter
// than 16 bytes are padded with zero bytes; only the first 16 bytes of longer keys are used.
//
// Encryption appends a word holding the plaintext length; decryption checks that word and
// returns only the stored number of bytes. Both return a new[] buffer with one zero byte after
// the result (not counted in outLength), or null with outLength 0 when there is nothing to
// return (empty result, length check failed). The caller frees the buffer with delete[].
unsigned char* xxteaEncrypt(const unsigned char* data, uint32_t dataLength,
                            const unsigned char* key, uint32_t keyLength, uint32_t* outLength);
unsigned char* xxteaDecrypt(const unsigned char* data, uint32_t dataLength,
                            const unsigned char* key, uint32_t keyLength, uint32_t* outLength);

} // namespace engine2d

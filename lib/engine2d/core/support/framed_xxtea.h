#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>

namespace engine2d
{

// XXTEA (corrected block TEA) over little-endian 32-bit words with a 128-bit key. Keys shorter
// than 16 bytes are padded with zero bytes; only the first 16 bytes of longer keys are used.
//
// Encryption appends a word holding the plaintext length; decryption checks that word and
// returns only the stored number of bytes. Both return an empty buffer when there is nothing
// to return (empty result, length check failed).
ByteBuffer xxteaEncrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                        uint32_t keyLength);
ByteBuffer xxteaDecrypt(const unsigned char* data, uint32_t dataLength, const unsigned char* key,
                        uint32_t keyLength);
// Decrypts the bytes of `data` from `offset` on and leaves the plaintext at the start of the
// same buffer, shrunk to it; empty when the ciphertext is empty, too long or fails the check.
void xxteaDecryptInPlace(ByteBuffer& data, size_t offset, const unsigned char* key,
                         uint32_t keyLength);

} // namespace engine2d

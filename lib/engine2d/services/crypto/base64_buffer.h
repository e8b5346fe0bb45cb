#pragma once

#include <cstddef>

namespace engine2d
{
namespace extra
{

// Standard Base64 ("=" padding) over caller buffers, as the crypto helpers expose it to
// scripts: the encoder always writes a terminating zero byte and counts it.

// Size the encoder needs for n input bytes, terminating zero included.
size_t base64EncodeLength(size_t n);
// Encodes n bytes; returns the bytes written, terminating zero included.
size_t base64EncodeBuffer(char* output, const unsigned char* input, size_t n);

// Size the decoder needs for the leading Base64 characters of a zero-terminated text.
size_t base64DecodeLength(const char* text);
// Decodes the leading Base64 characters of the text (the first character outside the alphabet,
// "=" included, ends the input); returns the decoded byte count. A zero byte follows the bytes.
size_t base64DecodeBuffer(unsigned char* output, const char* text);

} // namespace extra
} // namespace engine2d

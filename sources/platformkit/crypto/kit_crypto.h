#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platformkit
{

// The kit's cipher and digest helpers over OpenSSL. Byte strings travel as std::string.

constexpr int kKitCipherEncrypt = 0;
constexpr int kKitCipherDecrypt = 1;
constexpr size_t kKitKeyBytes = 16;

// A 16-byte key from a key string: its first 16 bytes, zero-padded when shorter.
std::string makeCipherKey(std::string_view key);

// AES-128 in ECB mode with PKCS#7 padding, no initialisation vector, under the first 16 bytes
// of the key (zero-padded). No value on a cipher error (a bad padding on decryption).
std::optional<std::string> transformData(int operation, std::string_view input,
                                         std::string_view key);

// Standard Base64 with "=" padding, no line breaks.
std::string encodeBase64(std::string_view bytes);
// Decodes standard Base64 with the padding required; anything else (a character outside the
// alphabet, a line break, a length not a multiple of 4) gives no value.
std::optional<std::string> decodeBase64(std::string_view text);

// 32 lower-case hexadecimal digits of the MD5 of the text up to its first zero byte.
std::string md5Hex(std::string_view text);

} // namespace platformkit

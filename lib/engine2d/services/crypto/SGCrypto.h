#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine2d
{
namespace extra
{

// Byte-string transforms offered to scripts: AES-256, XXTEA, Base64 and MD5. The script
// binding pushes each result as a Lua string, or nil where a function returns no value.
//
// AES-256 runs in ECB mode with PKCS#7 padding and a key zero-padded or cut to 32 bytes, with
// no initialisation vector. That is weak, but scripts and the data they exchange depend on it
// byte for byte; it must not be used for anything new.
class SGCrypto
{
public:
    static constexpr int kOperationEncrypt = 0;
    static constexpr int kOperationDecrypt = 1;

    static int getAES256KeyLength();

    // Encrypts (operation 0) or decrypts (1) into the caller's buffer, which is zero-filled
    // first. Returns the bytes written, or 0 on a cipher failure or when the buffer cannot hold
    // the result plus one byte.
    static size_t cryptAES256(int operation, const unsigned char* input, size_t inputLength,
                              unsigned char* output, size_t outputSize, const unsigned char* key,
                              size_t keyLength);

    // Base64-encodes into a buffer of at least base64EncodeLength(length) bytes; returns the
    // count written, terminating zero included, or 0 when the buffer is too small.
    static size_t encodeBase64Into(const unsigned char* input, size_t length, char* output,
                                   size_t bufferLength);

    static std::optional<std::string> encryptAES256(std::string_view plaintext,
                                                    std::string_view key);
    static std::optional<std::string> decryptAES256(std::string_view ciphertext,
                                                    std::string_view key);
    static std::optional<std::string> encryptXXTEA(std::string_view plaintext,
                                                   std::string_view key);
    static std::optional<std::string> decryptXXTEA(std::string_view ciphertext,
                                                   std::string_view key);

    // The Base64 text followed by its terminating zero byte, which scripts receive as part of
    // the string.
    static std::optional<std::string> encodeBase64(std::string_view input);
    // Decodes the text up to its first zero byte; nothing decoded gives no value.
    static std::optional<std::string> decodeBase64(std::string_view text);

    // Digests the input up to its first zero byte (scripts compare against that digest):
    // 16 raw bytes, or 32 lower-case hex digits.
    static std::string MD5(std::string_view input, bool rawOutput);
    // 32 lower-case hex digits of the file's digest; no value when it cannot be opened.
    static std::optional<std::string> MD5File(const std::string& path);
};

} // namespace extra
} // namespace engine2d

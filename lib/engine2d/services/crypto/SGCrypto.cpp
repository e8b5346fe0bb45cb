/*
 * Encrypts, decrypts, encodes and hashes byte strings with OpenSSL's EVP functions, the XXTEA
 * helpers and the Base64 buffer functions. The string-level AES calls go through runAES to
 * cryptAES256, which works on caller buffers, and the XXTEA pair shares runXXTEA. Inputs are
 * borrowed views and results are owned strings; no state is kept between calls. The string-level
 * ciphers report failure as no value, cryptAES256 as a length of zero.
 */
#include "services/crypto/SGCrypto.h"

#include "core/log/SGLog.h"
#include "services/crypto/base64_buffer.h"
#include "core/support/framed_xxtea.h"

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace engine2d
{
namespace extra
{

namespace
{

constexpr size_t kAESKeyLength = 32;
constexpr size_t kMD5FileBlockBytes = 1024;

const unsigned char* bytesOf(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Writes the high half of each byte first, so 0xA7 becomes "a7" and the text is twice as long as
// the digest.
std::string toHex(const unsigned char* digest, size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (size_t i = 0; i < length; ++i)
    {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

std::optional<std::string> runAES(int operation, std::string_view input, std::string_view key)
{
    // Padding adds at most 16 bytes and cryptAES256 wants one spare byte, so 32 extra is enough:
    // 16 input bytes encrypt to 32, need 33 and get 48.
    std::vector<unsigned char> output(input.size() + 32);
    const size_t produced = SGCrypto::cryptAES256(operation, bytesOf(input), input.size(),
                                                  output.data(), output.size(), bytesOf(key),
                                                  key.size());
    // Zero is the failure signal, so ciphertext that decrypts to an empty text gives no value too.
    if (produced == 0)
    {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(output.data()), produced);
}

using XXTEAFunction = ByteBuffer (*)(const unsigned char*, uint32_t, const unsigned char*,
                                     uint32_t);

std::optional<std::string> runXXTEA(XXTEAFunction function, std::string_view input,
                                    std::string_view key)
{
    // The XXTEA functions take 32-bit lengths; without this test the casts below would cut a
    // larger size and process only part of the data.
    if (input.size() > std::numeric_limits<uint32_t>::max() ||
        key.size() > std::numeric_limits<uint32_t>::max())
    {
        return std::nullopt;
    }
    const ByteBuffer result = function(bytesOf(input), static_cast<uint32_t>(input.size()),
                                       bytesOf(key), static_cast<uint32_t>(key.size()));
    if (result.empty())
    {
        return std::nullopt;
    }
    return std::string(result.chars(), result.size());
}

} // namespace

int SGCrypto::getAES256KeyLength()
{
    return static_cast<int>(kAESKeyLength);
}

size_t SGCrypto::cryptAES256(int operation, const unsigned char* input, size_t inputLength,
                             unsigned char* output, size_t outputSize, const unsigned char* key,
                             size_t keyLength)
{
    // EVP_CipherUpdate takes its length as an int. Stopping 32 short of the limit also keeps the
    // padded total, summed as an int below, from overflowing.
    if ((operation != kOperationEncrypt && operation != kOperationDecrypt) ||
        (input == nullptr && inputLength > 0) || output == nullptr ||
        inputLength > static_cast<size_t>(std::numeric_limits<int>::max() - 32))
    {
        return 0;
    }
    // The cipher reads a full 32 bytes of key, so the caller's key is never passed directly: a
    // 5-byte key is followed here by 27 zeros, and a 40-byte key gives its first 32 bytes.
    unsigned char paddedKey[kAESKeyLength] = {};
    if (key != nullptr)
    {
        std::memcpy(paddedKey, key, keyLength < kAESKeyLength ? keyLength : kAESKeyLength);
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    // The result is built in a scratch buffer, so a failed call leaves the caller's output
    // untouched. Encryption pads up to the next multiple of 16, a whole block when the input is
    // one already: 20 bytes become 32, and so do 16.
    std::vector<unsigned char> produced(inputLength + 16);
    int updateLength = 0;
    int finalLength = 0;
    const int encrypt = operation == kOperationEncrypt ? 1 : 0;
    // The order matters: each step runs only if the one before succeeded, and the final step
    // appends where the update stopped. When decrypting, the final step checks and strips the
    // padding, so it is the one that fails for a length that is not a multiple of 16 and for most
    // wrong keys.
    if (context == nullptr ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, paddedKey, nullptr,
                          encrypt) != 1 ||
        EVP_CipherUpdate(context.get(), produced.data(), &updateLength, input,
                         static_cast<int>(inputLength)) != 1 ||
        EVP_CipherFinal_ex(context.get(), produced.data() + updateLength, &finalLength) != 1)
    {
        return 0;
    }
    const size_t producedLength = static_cast<size_t>(updateLength + finalLength);
    // The extra byte guarantees a zero after the result, for callers that read the buffer as C
    // text.
    if (outputSize < producedLength + 1)
    {
        return 0;
    }
    std::memset(output, 0, outputSize);
    std::memcpy(output, produced.data(), producedLength);
    return producedLength;
}

size_t SGCrypto::encodeBase64Into(const unsigned char* input, size_t length, char* output,
                                  size_t bufferLength)
{
    // The required size counts the terminating zero: 5 input bytes need 9, so a buffer of 8 is
    // refused.
    if (output == nullptr || bufferLength < base64EncodeLength(length))
    {
        return 0;
    }
    return base64EncodeBuffer(output, input, length);
}

std::optional<std::string> SGCrypto::encryptAES256(std::string_view plaintext,
                                                   std::string_view key)
{
    return runAES(kOperationEncrypt, plaintext, key);
}

std::optional<std::string> SGCrypto::decryptAES256(std::string_view ciphertext,
                                                   std::string_view key)
{
    return runAES(kOperationDecrypt, ciphertext, key);
}

std::optional<std::string> SGCrypto::encryptXXTEA(std::string_view plaintext,
                                                  std::string_view key)
{
    return runXXTEA(xxteaEncrypt, plaintext, key);
}

std::optional<std::string> SGCrypto::decryptXXTEA(std::string_view ciphertext,
                                                  std::string_view key)
{
    return runXXTEA(xxteaDecrypt, ciphertext, key);
}

std::optional<std::string> SGCrypto::encodeBase64(std::string_view input)
{
    // The string is sized to include the encoder's own zero byte, which therefore stays in the
    // result; empty input gives a string of one zero byte.
    std::string text(base64EncodeLength(input.size()), '\0');
    const size_t written = base64EncodeBuffer(text.data(), bytesOf(input), input.size());
    text.resize(written);
    return text;
}

std::optional<std::string> SGCrypto::decodeBase64(std::string_view text)
{
    // The decoder reads up to a zero byte and a view need not end in one, hence the owned copy.
    // Without a zero in the text, find returns npos and substr keeps everything.
    const std::string terminated(text.substr(0, text.find('\0')));
    std::vector<unsigned char> bytes(base64DecodeLength(terminated.c_str()));
    const size_t decoded = base64DecodeBuffer(bytes.data(), terminated.c_str());
    // A lone character such as "Q" carries six bits, less than a byte, and ends here like empty
    // text.
    if (decoded == 0)
    {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), decoded);
}

std::string SGCrypto::MD5(std::string_view input, bool rawOutput)
{
    const std::string_view prefix = input.substr(0, input.find('\0'));
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(prefix.data(), prefix.size(), digest, &digestLength, EVP_md5(), nullptr);
    if (rawOutput)
    {
        // Raw digest bytes may include zeros, so the length is passed instead of relying on a
        // terminator.
        return std::string(reinterpret_cast<const char*>(digest), digestLength);
    }
    return toHex(digest, digestLength);
}

std::optional<std::string> SGCrypto::MD5File(const std::string& path)
{
    // unique_ptr skips its deleter for a null pointer, so fclose is not called when the open
    // fails.
    std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                       std::fclose);
    if (file == nullptr)
    {
        SGLogError("SGCrypto::MD5File: cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                    EVP_MD_CTX_free);
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1)
    {
        return std::nullopt;
    }
    unsigned char block[kMD5FileBlockBytes];
    size_t read = 0;
    // Feeds the digest block by block, so memory use does not grow with the file: 2500 bytes
    // arrive as 1024, 1024 and 452. Unlike MD5 above, zero bytes do not end the input.
    while ((read = std::fread(block, 1, sizeof(block), file.get())) > 0)
    {
        EVP_DigestUpdate(context.get(), block, read);
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_DigestFinal_ex(context.get(), digest, &digestLength);
    return toHex(digest, digestLength);
}

} // namespace extra
} // namespace engine2d

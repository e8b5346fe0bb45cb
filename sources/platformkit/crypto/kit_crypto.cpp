/*
 * Wraps OpenSSL's cipher and Base64 calls so that byte strings go in and out as std::string and a
 * refused input gives no value. Sizes are worked out before each call, because OpenSSL writes into
 * buffers it cannot measure.
 */
#include "platformkit/crypto/kit_crypto.h"

#include "services/crypto/SGCrypto.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <vector>

namespace platformkit
{

namespace
{

bool isBase64Character(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '+' || c == '/';
}

} // namespace

// Fixes the length at 16 bytes, which is what AES-128 reads from the pointer: a 20-byte key loses
// its last 4, a 10-byte key gains 6 zero bytes.
std::string makeCipherKey(std::string_view key)
{
    std::string bytes(kKitKeyBytes, '\0');
    std::memcpy(bytes.data(), key.data(), std::min(key.size(), kKitKeyBytes));
    return bytes;
}

std::optional<std::string> transformData(int operation, std::string_view input,
                                         std::string_view key)
{
    const std::string keyBytes = makeCipherKey(key);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    // OpenSSL counts in int, so the input plus one block of padding has to stay within that range.
    if (context == nullptr || input.size() > static_cast<size_t>(INT32_MAX) - kKitKeyBytes)
    {
        return std::nullopt;
    }
    const auto* keyData = reinterpret_cast<const unsigned char*>(keyBytes.data());
    // OpenSSL's direction flag is 1 for encryption, while the kit's constant for it is 0, hence
    // the translation. Any other operation value decrypts.
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, keyData, nullptr,
                          operation == kKitCipherEncrypt ? 1 : 0) != 1)
    {
        return std::nullopt;
    }
    // One spare block covers the padding: 5 bytes encrypt to 16, and a full 16 bytes to 32.
    std::vector<unsigned char> output(input.size() + kKitKeyBytes);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1)
    {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(output.data()),
                       static_cast<size_t>(written + finalWritten));
}

std::string encodeBase64(std::string_view bytes)
{
    // Four characters for each started group of three bytes, plus the zero byte OpenSSL appends: 5
    // bytes need 8 + 1. The resize below drops that last byte.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    // At most two "=" count as padding, so in "A===" the remaining one fails the alphabet check
    // below.
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
    {
        ++padding;
    }
    // EVP_DecodeBlock tolerates blanks around the text, so the alphabet is checked here first to
    // keep decoding strict.
    for (size_t i = 0; i + padding < text.size(); ++i)
    {
        if (!isBase64Character(static_cast<unsigned char>(text[i])))
        {
            return std::nullopt;
        }
    }
    std::string bytes(text.size() / 4 * 3 + 1, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    // "TWE=" decodes to 3 bytes with 1 padding character, which leaves the 2 bytes "Ma". Empty
    // text gives an empty string, not a missing value.
    if (length < 0 || static_cast<size_t>(length) < padding)
    {
        return std::nullopt;
    }
    // The block decoder counts the padding as zero bytes.
    bytes.resize(static_cast<size_t>(length) - padding);
    return bytes;
}

std::string md5Hex(std::string_view text)
{
    return engine2d::extra::SGCrypto::MD5(text, false);
}

} // namespace platformkit

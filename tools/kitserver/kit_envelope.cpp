/*
 * Turns text into the kit's Base64 envelope and back. Sealing enciphers and then encodes; opening
 * decodes and then deciphers, and both directions share one cipher routine. No state is kept
 * between calls, and a step that fails gives no value, which the caller passes on.
 */
#include "kitserver/kit_envelope.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace kittool
{

namespace
{

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free_all)>;

// Deciphering gives a value only when the input is a whole number of 16-byte blocks and the
// padding found at its end is well formed.
std::optional<std::string> runCipher(bool isEncrypting, const std::string& input,
                                     const std::string& appKey)
{
    if (appKey.size() < 16)
    {
        return std::nullopt;
    }
    // A 20-character key is used from index 4 on. The size check above keeps this subtraction from
    // wrapping.
    const std::string key = appKey.substr(appKey.size() - 16);
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                          isEncrypting ? 1 : 0) != 1)
    {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 5 bytes encipher to 16, and 16 bytes to 32. The spare 32 cover
    // that and the extra block OpenSSL may ask room for when deciphering.
    std::vector<unsigned char> output(input.size() + 32);
    int length = 0;
    int tail = 0;
    // The final call writes behind the bytes of the update, so the result is as long as both
    // counts together.
    if (EVP_CipherUpdate(context.get(), output.data(), &length,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + length, &tail) != 1)
    {
        return std::nullopt;
    }
    return std::string(output.begin(), output.begin() + length + tail);
}

// Base64 through OpenSSL's filter chain, without line breaks.
std::string toBase64(const std::string& bytes)
{
    Bio chain(BIO_push(BIO_new(BIO_f_base64()), BIO_new(BIO_s_mem())), BIO_free_all);
    BIO_set_flags(chain.get(), BIO_FLAGS_BASE64_NO_NL);
    // The filter holds back bytes that do not fill a group of three; the flush writes them out
    // with their "=" signs, so it must come before the memory is read.
    BIO_write(chain.get(), bytes.data(), static_cast<int>(bytes.size()));
    (void)BIO_flush(chain.get());
    // The buffer still belongs to the chain, so the text is copied out before the chain is freed.
    BUF_MEM* memory = nullptr;
    BIO_get_mem_ptr(chain.get(), &memory);
    return std::string(memory->data, memory->length);
}

std::optional<std::string> fromBase64(const std::string& text)
{
    // Padded Base64 comes in groups of four, so one newline after a whole envelope is enough to
    // have it refused.
    if (text.empty() || text.size() % 4 != 0)
    {
        return std::nullopt;
    }
    Bio chain(BIO_push(BIO_new(BIO_f_base64()),
                       BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))),
              BIO_free_all);
    BIO_set_flags(chain.get(), BIO_FLAGS_BASE64_NO_NL);
    // Four characters decode to at most three bytes, so the length of the text is always room
    // enough.
    std::string bytes(text.size(), '\0');
    const int length = BIO_read(chain.get(), bytes.data(), static_cast<int>(bytes.size()));
    if (length <= 0)
    {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

} // namespace

std::optional<std::string> sealEnvelope(const std::string& plaintext, const std::string& appKey)
{
    const std::optional<std::string> cipherText = runCipher(true, plaintext, appKey);
    if (!cipherText)
    {
        return std::nullopt;
    }
    return toBase64(*cipherText);
}

std::optional<std::string> openEnvelope(const std::string& envelope, const std::string& appKey)
{
    const std::optional<std::string> cipherText = fromBase64(envelope);
    if (!cipherText)
    {
        return std::nullopt;
    }
    return runCipher(false, *cipherText, appKey);
}

} // namespace kittool

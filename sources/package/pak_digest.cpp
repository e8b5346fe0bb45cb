/*
 * Computes a file's SHA-256 as hex text and compares two such texts. The file is streamed through
 * an OpenSSL digest context in fixed chunks, so memory use does not grow with its length. The
 * comparison works on text alone and accepts either letter case.
 */
#include "package/pak_digest.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <openssl/evp.h>
#include <vector>

namespace pak
{

namespace
{

constexpr size_t kSha256HexDigits = 64;
constexpr size_t kReadChunkBytes = 64 * 1024;

struct DigestContextDeleter
{
    void operator()(EVP_MD_CTX* context) const
    {
        EVP_MD_CTX_free(context);
    }
};

} // namespace

bool computeSha256(PakFile& file, uint64_t length, std::string& hexDigest)
{
    // The owner frees the context on every return path, the early failures included.
    std::unique_ptr<EVP_MD_CTX, DigestContextDeleter> context(EVP_MD_CTX_new());
    if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1 ||
        !file.seek(0))
    {
        return false;
    }
    std::vector<uint8_t> chunk(kReadChunkBytes);
    for (uint64_t left = length; left > 0;)
    {
        // The last chunk is cut to what is left: 150000 bytes are read as 65536, 65536 and 18928.
        const size_t size = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
        if (!file.read(chunk.data(), size) ||
            EVP_DigestUpdate(context.get(), chunk.data(), size) != 1)
        {
            return false;
        }
        left -= size;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &digestLength) != 1)
    {
        return false;
    }
    static const char kHexDigits[] = "0123456789abcdef";
    // Reached only on success, so a failure leaves the caller's string unchanged.
    hexDigest.clear();
    for (unsigned int i = 0; i < digestLength; ++i)
    {
        // High four bits first: the byte 0xA7 becomes "a7".
        hexDigest += kHexDigits[digest[i] >> 4];
        hexDigest += kHexDigits[digest[i] & 0x0F];
    }
    return true;
}

bool isSameSha256(const std::string& expectedHex, const std::string& actualHex)
{
    // Checking both lengths first keeps the indexing below in range and makes an empty digest
    // match nothing.
    if (expectedHex.size() != kSha256HexDigits || actualHex.size() != kSha256HexDigits)
    {
        return false;
    }
    for (size_t i = 0; i < kSha256HexDigits; ++i)
    {
        // The character functions need a non-negative value, hence the unsigned casts.
        const unsigned char expected = static_cast<unsigned char>(expectedHex[i]);
        if (!std::isxdigit(expected) ||
            std::tolower(expected) != std::tolower(static_cast<unsigned char>(actualHex[i])))
        {
            return false;
        }
    }
    return true;
}

} // namespace pak

/*
 * Tests XXTEA on byte strings, where the length has to survive the padding to whole words. Each
 * plaintext is encrypted, decrypted into a new buffer, and then decrypted in place behind a
 * four-byte prefix. A second test feeds the in-place form input it must reject and expects an
 * empty buffer.
 */
#include "core/support/framed_xxtea.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using engine2d::ByteBuffer;

namespace
{

const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

ByteBuffer bufferOf(const std::string& text)
{
    ByteBuffer buffer = ByteBuffer::allocate(text.size());
    // An empty buffer may have a null data pointer, which memcpy must not be given even for a
    // count of zero.
    if (!text.empty())
    {
        std::memcpy(buffer.data(), text.data(), text.size());
    }
    return buffer;
}

std::string textOf(const ByteBuffer& buffer)
{
    return std::string(buffer.chars(), buffer.size());
}

} // namespace

// Signed data is a prefix and the ciphertext; decrypting in place leaves the plaintext at the
// start of the same buffer, for every plaintext length against the word padding.
TEST(FramedXxtea, DecryptsInPlaceBehindAPrefix)
{
    const std::string key = "k3y";
    // The lengths 1, 4, 5 and 23 leave 1, 0, 1 and 3 bytes in the last word.
    for (const std::string plain : {"a", "abcd", "abcde", "return 'a longer chunk'"})
    {
        SCOPED_TRACE(plain);
        const ByteBuffer cipher = engine2d::xxteaEncrypt(
            bytesOf(plain), static_cast<uint32_t>(plain.size()), bytesOf(key), 3);
        EXPECT_EQ(textOf(engine2d::xxteaDecrypt(cipher.data(), static_cast<uint32_t>(cipher.size()),
                                                bytesOf(key), 3)),
                  plain);

        ByteBuffer sealed = bufferOf("SIGN" + textOf(cipher));
        // Taken before the call, so that a replaced allocation shows up in the comparison below.
        const uint8_t* const start = sealed.data();
        engine2d::xxteaDecryptInPlace(sealed, 4, bytesOf(key), 3);
        EXPECT_EQ(textOf(sealed), plain);
        EXPECT_EQ(sealed.data(), start) << "the plaintext stays in the buffer it was read into";
    }
}

TEST(FramedXxtea, InPlaceFailuresLeaveTheBufferEmpty)
{
    const std::string plain = "secret text";
    // The temporary key string lives until the end of the full expression, long enough for the
    // call to read it.
    const ByteBuffer cipher = engine2d::xxteaEncrypt(
        bytesOf(plain), static_cast<uint32_t>(plain.size()), bytesOf(std::string("key")), 3);
    struct Case
    {
        const char* name;
        std::string bytes;
        size_t offset;
    };
    // Offset 9 in a four-byte buffer matters because size minus offset would wrap to a huge
    // unsigned length.
    const Case cases[] = {
        {"wrong key", "SIGN" + textOf(cipher), 4},
        {"nothing after the prefix", "SIGN", 4},
        {"offset past the end", "SIGN", 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ByteBuffer data = bufferOf(c.bytes);
        engine2d::xxteaDecryptInPlace(data, c.offset, bytesOf(std::string("other")), 5);
        EXPECT_TRUE(data.empty());
    }
}

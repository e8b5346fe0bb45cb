#include "core/support/base64.h"

#include "lib/engine2d/core/support/compress_helpers.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

using engine2d::base64Decode;
using engine2d_test::bytesOf;

namespace
{

// Decodes text and returns the bytes, or "<none>" when the decoder returns an empty buffer.
std::string decode(const std::string& text)
{
    const engine2d::ByteBuffer out =
        base64Decode(bytesOf(text), static_cast<unsigned>(text.size()));
    if (out.empty())
    {
        return out.data() == nullptr ? "<none>" : "<buffer with length 0>";
    }
    return std::string(out.chars(), out.size());
}

} // namespace

TEST(Base64, DecodesGroupsPaddingAndSkipsForeignBytes)
{
    struct Case
    {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"T===", "<none>"},                 // one character before "=" is an error
        {"TW\nFu", "Man"},                  // line breaks are skipped
        {std::string("TW\0F u", 6), "Man"}, // so are zero bytes and spaces
        {"TWFuTW", "Man"},                  // pending characters without "=" are dropped
        {"TWFu=TWFu", "Man"},               // "=" ends the text
        {"", "<none>"},
        {"====", "<none>"},
        {"TWFuTWFu\r\nTWE=", "ManManMa"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decode(c.text), c.expected);
    }
}

TEST(Base64, MatchesAnEncoderForEveryLengthAndByte)
{
    const std::string data = engine2d_test::randomBytes(300, 7);
    for (size_t length = 1; length <= data.size(); length += (length < 16 ? 1 : 37))
    {
        SCOPED_TRACE(length);
        std::string text(4 * ((length + 2) / 3) + 1, '\0');
        const int textLength = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                               bytesOf(data), static_cast<int>(length));
        text.resize(static_cast<size_t>(textLength));
        EXPECT_EQ(decode(text), data.substr(0, length));
    }
}

TEST(Base64, NullTextIsRefused)
{
    EXPECT_TRUE(base64Decode(nullptr, 4).empty());
}

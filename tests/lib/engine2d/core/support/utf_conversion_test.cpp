#include "core/support/utf_conversion.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;

namespace
{
const unsigned char* bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}
} // namespace

// A conversion that stops leaves both cursors at the character it could not convert.
TEST(UtfConversion, CursorsStopAtTheUnconvertedCharacter)
{
    const std::string utf8 = "a\xF0\x9F\x98\x80";
    char16_t out[2] = {};
    const unsigned char* source = bytes(utf8);
    char16_t* target = out;
    EXPECT_EQ(convertUtf8ToUtf16(&source, source + utf8.size(), &target, out + 2, strictConversion),
              targetExhausted);
    EXPECT_EQ(source, bytes(utf8) + 1);
    EXPECT_EQ(target, out + 1);

    const std::string cut = "ab\xE2\x82";
    source = bytes(cut);
    target = out;
    EXPECT_EQ(convertUtf8ToUtf16(&source, source + cut.size(), &target, out + 2, strictConversion),
              sourceExhausted);
    EXPECT_EQ(source, bytes(cut) + 2);

    const char16_t pairCut[] = {0x61, 0xD83D};
    unsigned char utf8Out[8] = {};
    const char16_t* units = pairCut;
    unsigned char* utf8Target = utf8Out;
    EXPECT_EQ(convertUtf16ToUtf8(&units, pairCut + 2, &utf8Target, utf8Out + 8, strictConversion),
              sourceExhausted);
    EXPECT_EQ(units, pairCut + 1);
    EXPECT_EQ(utf8Target, utf8Out + 1);

    const char16_t euro[] = {0x20AC};
    units = euro;
    utf8Target = utf8Out;
    EXPECT_EQ(convertUtf16ToUtf8(&units, euro + 1, &utf8Target, utf8Out + 2, strictConversion),
              targetExhausted);
    EXPECT_EQ(units, euro);
    EXPECT_EQ(utf8Target, utf8Out);
}

TEST(UtfConversion, LenientModeEncodesLoneSurrogates)
{
    const char16_t lone[] = {0xDC00, 0xD800, 0x61};
    unsigned char out[16] = {};
    const char16_t* units = lone;
    unsigned char* target = out;
    EXPECT_EQ(convertUtf16ToUtf8(&units, lone + 3, &target, out + 16, lenientConversion),
              conversionOK);
    const std::string expected = "\xED\xB0\x80\xED\xA0\x80\x61";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), target - out), expected);
}

TEST(UtfConversion, WideConversionByUnitSize)
{
    const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
    char32_t wide[16] = {};
    char* cursor = reinterpret_cast<char*>(wide);
    const unsigned char* error = nullptr;
    ASSERT_TRUE(convertUtf8ToWide(4, text, cursor, error));
    EXPECT_EQ(cursor, reinterpret_cast<char*>(wide + 3));
    EXPECT_EQ(std::u32string(wide, 3), U"a\u00E9\U0001F600");

    char narrow[16] = {};
    cursor = narrow;
    ASSERT_TRUE(convertUtf8ToWide(1, text, cursor, error));
    EXPECT_EQ(std::string(narrow, cursor - narrow), text);

    const std::string bad = "ab\xC0\x80";
    cursor = narrow;
    EXPECT_FALSE(convertUtf8ToWide(1, bad, cursor, error));
    EXPECT_EQ(error, bytes(bad) + 2);
    cursor = reinterpret_cast<char*>(wide);
    EXPECT_FALSE(convertUtf8ToWide(4, bad, cursor, error));
    EXPECT_EQ(error, bytes(bad) + 2);
    EXPECT_EQ(cursor, reinterpret_cast<char*>(wide));
}

TEST(UtfConversion, Utf16StringKeepsOutputOnEmptyInputAndClearsOnFailure)
{
    std::string out = "kept";
    EXPECT_TRUE(convertUtf16ToUtf8String(u"", out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(convertUtf16ToUtf8String(std::u16string(1, char16_t(0xDC00)), out));
    EXPECT_EQ(out, "");
}

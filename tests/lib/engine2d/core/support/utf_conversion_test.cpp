/*
 * Checks how text is converted between UTF-8, UTF-16 and wide characters. The cursor-based
 * converters are called with buffers that are too short or cut in the middle of a character, and
 * the checks compare the result code with where the cursors ended up. The string-level functions
 * are tested for what they leave in the output on success, on empty input and on failure, and for
 * the two policies on ill-formed text.
 */
#include "core/support/utf_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace engine2d;

namespace
{
// Points into s without copying, so s must outlive the result. Repeated calls on the same
// unchanged string give the same address, which lets the tests write expected positions as
// bytes(text) + n.
const unsigned char* bytes(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}
} // namespace

// A conversion that stops leaves both cursors at the character it could not convert.
TEST(UtfConversion, CursorsStopAtTheUnconvertedCharacter)
{
    // The emoji needs a surrogate pair, but "a" leaves room for only one unit, and half a pair
    // must not be written.
    const std::string utf8 = "a\xF0\x9F\x98\x80";
    char16_t out[2] = {};
    const unsigned char* source = bytes(utf8);
    char16_t* target = out;
    EXPECT_EQ(convertUtf8ToUtf16(&source, source + utf8.size(), &target, out + 2, strictConversion),
              targetExhausted);
    EXPECT_EQ(source, bytes(utf8) + 1);
    EXPECT_EQ(target, out + 1);

    // \xE2 announces three bytes and only two are there. The two output units are full as well
    // after "ab", yet the missing input is what gets reported.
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

    // U+20AC takes three bytes in UTF-8 and the limit allows two, so nothing is written.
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
    // The order matters: 0xD800 followed by 0xDC00 would be a valid pair. This way round each
    // stands alone and becomes three bytes, such as ED B0 80 for 0xDC00.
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
    // The cursor counts in bytes whatever the unit size: three code points of four bytes move it
    // by 12.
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
    // Unit size 1 still checks the bytes instead of just copying them: C0 80 is an overlong form,
    // and error points at its first byte.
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

// Whole-text decoding: each ill-formed sequence either ends the text or reads as one U+FFFD;
// a sequence cut off by the end is dropped under both policies and is not counted as bad.
TEST(UtfConversion, DecodesWholeTextByPolicy)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u32string stopped;
        std::u32string replaced;
        // Byte offset of the first ill-formed sequence, the same under both policies, or npos if
        // there is none.
        size_t firstBad;
    };
    const size_t none = std::string_view::npos;
    // Some literals are split, as in "\xE4" "Az", because a hex escape takes every hex digit after
    // it and would swallow the A.
    const Case cases[] = {
        {"well-formed", "a\xC3\xA9\xF0\x9F\x98\x80", U"a\u00E9\U0001F600",
         U"a\u00E9\U0001F600", none},
        {"stray continuation", "a\x80z", U"a", U"a\uFFFDz", 1},
        {"lead without its continuation", "\xE4" "Az", U"", U"\uFFFDAz", 0},
        {"lead with part of its continuation", "\xE4\xB8" "A", U"", U"\uFFFDA", 0},
        {"overlong form", "a\xC0\x80z", U"a", U"a\uFFFDz", 1},
        {"surrogate", "\xED\xA0\x80z", U"", U"\uFFFDz", 0},
        {"past the last code point", "\xF4\x90\x80\x80z", U"", U"\uFFFDz", 0},
        {"retired five-byte lead", "\xF8\x80z", U"", U"\uFFFD\uFFFDz", 0},
        {"cut off at the end", "ab\xE2\x82", U"ab", U"ab", none},
        {"bad then cut off", "\x80" "a\xF0\x9F", U"", U"\uFFFDa", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The old content shows that decoding replaces the string instead of appending to it.
        std::u32string out = U"old";
        EXPECT_EQ(decodeUtf8(c.bytes, out, IllFormedPolicy::kStop), c.firstBad);
        EXPECT_EQ(out, c.stopped);
        EXPECT_EQ(decodeUtf8(c.bytes, out, IllFormedPolicy::kReplace), c.firstBad);
        EXPECT_EQ(out, c.replaced);
    }

    std::string text;
    // 0x110000 lies past the last code point, and appendUtf8 adds nothing for it.
    for (char32_t codePoint : {U'a', char32_t(0xE9), char32_t(0x1F600), char32_t(0x110000)})
    {
        appendUtf8(codePoint, text);
    }
    EXPECT_EQ(text, "a\xC3\xA9\xF0\x9F\x98\x80");

    std::string utf8 = "old";
    const std::u16string unpaired = {u'a', char16_t(0xDC00), u'b', char16_t(0xD800)};
    EXPECT_TRUE(convertUtf16ToUtf8String(unpaired, utf8, IllFormedPolicy::kReplace));
    EXPECT_EQ(utf8, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_FALSE(convertUtf16ToUtf8String(unpaired, utf8, IllFormedPolicy::kStop));
    EXPECT_EQ(utf8, "");
}

/*
 * Tests the conversions between UTF-8 and UTF-16 and the helpers for UTF-16 white space, length
 * and search. Two tables hold chosen valid and malformed inputs for each direction. A sweep over
 * the code points then encodes them with appendUtf8, compares the UTF-16 result with iconv's, and
 * converts it back to the starting text.
 */
#include "core/support/utf16_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

// Converts with the C library as an independent oracle.
std::string iconvConvert(const char* to, const char* from, const std::string& in)
{
    // The sweep names UTF-16LE with its byte order, so iconv writes no byte-order mark that would
    // upset the comparison.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
    {
        ADD_FAILURE() << "iconv_open " << from << " -> " << to;
        return {};
    }
    // Four bytes for each input byte is ample: ASCII doubles in size in UTF-16, and longer
    // sequences grow less.
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    // iconv lowers outLeft by what it wrote, so the difference is the output size.
    out.resize(out.size() - outLeft);
    return out;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
    {
        out += static_cast<char>(cp);
        return;
    }
    // The number of continuation bytes picks the lead byte, and each continuation byte carries six
    // bits. U+20AC has two: E0 | 2 gives E2, then 82 and AC follow. Surrogates are not filtered
    // here, so the caller has to skip them.
    const int extra = cp < 0x800 ? 1 : (cp < 0x10000 ? 2 : 3);
    const unsigned char lead[] = {0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(lead[extra] | (cp >> (6 * extra)));
    for (int i = extra - 1; i >= 0; --i)
    {
        out += static_cast<char>(0x80 | ((cp >> (6 * i)) & 0x3F));
    }
}

} // namespace

TEST(Utf16Text, Utf8ToUtf16Table)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        bool ok;
        std::u16string units;
    };
    // Several rows sit right at a limit: F4 8F BF BF is U+10FFFF and F4 90 80 80 is one above it,
    // E0 9F BF is U+07FF in one byte too many, and ED A0 80 is U+D800. The two ASCII rows catch a
    // decoder that checks only the upper bound of the second byte, since 20 and 0C are below it.
    const Case cases[] = {
        {"ascii", "abc", true, u"abc"},
        {"empty", "", true, u""},
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", true, u"\u00E9\u20AC"},
        {"surrogate pair", "a\xF0\x9F\x98\x80", true, {0x61, 0xD83D, 0xDE00}},
        {"largest code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"overlong zero", "\xC0\x80", false, u""},
        {"overlong three-byte form", "\xE0\x9F\xBF", false, u""},
        {"encoded surrogate", "\xED\xA0\x80", false, u""},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, u""},
        {"five-byte form", "\xF8\x88\x80\x80\x80", false, u""},
        {"lone continuation", "a\x80", false, u""},
        {"cut short", "a\xE2\x82", false, u""},
        {"bad continuation", "\xE2\x28\xA1", false, u""},
        {"ASCII after an ED lead", "\xED\x20\x80", false, u""},
        {"ASCII after an F4 lead", "\xF4\x0C\x98\x80", false, u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A value no conversion can produce, so the failing rows can show that length is left
        // untouched.
        int length = -7;
        // The caller owns the returned array and frees it with delete[].
        std::unique_ptr<char16_t[]> units(utf8ToUtf16(c.utf8.c_str(), &length));
        ASSERT_EQ(units != nullptr, c.ok);
        if (c.ok)
        {
            // Building the string from the bare pointer needs a terminating zero, which the
            // reported length does not count.
            EXPECT_EQ(std::u16string(units.get()), c.units);
            EXPECT_EQ(length, static_cast<int>(c.units.size()));
        }
        else
        {
            EXPECT_EQ(length, -7);
        }
    }
    EXPECT_EQ(utf8ToUtf16(nullptr), nullptr);
}

TEST(Utf16Text, Utf16ToUtf8Table)
{
    struct Case
    {
        const char* name;
        std::u16string units;
        bool ok;
        std::string utf8;
    };
    // A leading FFFE is a byte-order mark read in the wrong order, so the units after it are
    // swapped: 6100 becomes 0061 and AC20 becomes 20AC. A surrogate without its partner is refused
    // wherever it stands.
    const Case cases[] = {
        {"empty", u"", true, ""},
        {"ascii", u"abc", true, "abc"},
        {"byte-order mark dropped", {0xFEFF, 0x61, 0x62}, true, "ab"},
        {"only a byte-order mark", {0xFEFF}, true, ""},
        {"swapped order read swapped", {0xFFFE, 0x6100, 0xAC20}, true, "a\xE2\x82\xAC"},
        {"surrogate pair", {0xD83D, 0xDE00}, true, "\xF0\x9F\x98\x80"},
        {"lone low surrogate", {0xDC00}, false, ""},
        {"high surrogate at the end", {0x61, 0xD800}, false, ""},
        {"high surrogate before a letter", {0xD800, 0x61}, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int length = -7;
        std::unique_ptr<char[]> utf8(utf16ToUtf8(c.units.c_str(), &length));
        ASSERT_EQ(utf8 != nullptr, c.ok);
        if (c.ok)
        {
            EXPECT_EQ(std::string(utf8.get()), c.utf8);
            EXPECT_EQ(length, static_cast<int>(c.utf8.size()));
        }
        else
        {
            EXPECT_EQ(length, -7);
        }
    }
    EXPECT_EQ(utf16ToUtf8(nullptr), nullptr);
}

// Every scalar value, in both directions, against the C library's converter.
TEST(Utf16Text, RoundTripsEveryCodePointLikeIconv)
{
    // Starts at 1 because the text is passed as a zero-terminated string. The blocks begin at 1,
    // 0x8001, 0x10001 and so on, so U+FEFF falls inside a block and is not taken for a byte-order
    // mark on the way back.
    for (char32_t start = 1; start <= 0x10FFFF; start += 0x8000)
    {
        std::string utf8;
        for (char32_t cp = start; cp < start + 0x8000 && cp <= 0x10FFFF; ++cp)
        {
            if (cp < 0xD800 || cp > 0xDFFF)
            {
                appendUtf8(utf8, cp);
            }
        }
        SCOPED_TRACE(static_cast<unsigned>(start));
        const std::string oracle = iconvConvert("UTF-16LE", "UTF-8", utf8);
        int length = 0;
        std::unique_ptr<char16_t[]> units(utf8ToUtf16(utf8.c_str(), &length));
        ASSERT_NE(units, nullptr);
        ASSERT_EQ(static_cast<size_t>(length) * 2, oracle.size());
        // The comparison of raw memory holds on a little-endian host, where char16_t has the byte
        // order of UTF-16LE.
        ASSERT_EQ(std::memcmp(units.get(), oracle.data(), oracle.size()), 0);

        std::unique_ptr<char[]> back(utf16ToUtf8(units.get(), &length));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(std::string(back.get(), static_cast<size_t>(length)), utf8);
    }
}

TEST(Utf16Text, WhiteSpaceTrimAndSearch)
{
    // Ranges are tested at their ends, such as 0x09 and 0x0D or 0x2000 and 0x200A; the second list
    // holds neighbours just outside, such as 0x08, 0x0E and 0x200B.
    const char16_t spaces[] = {0x09,   0x0D,   0x20,   0x85,   0xA0,   0x1680, 0x2000,
                               0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    for (char16_t ch : spaces)
    {
        EXPECT_TRUE(isUnicodeSpace(ch)) << std::hex << ch;
    }
    const char16_t others[] = {0x08, 0x0E, 0x1F, 0x21, 0x200B, 0x2027, 0x3001, 0xFEFF};
    for (char16_t ch : others)
    {
        EXPECT_FALSE(isUnicodeSpace(ch)) << std::hex << ch;
    }

    struct Case
    {
        const char* name;
        std::u16string in;
        std::u16string trimmed;
    };
    const Case cases[] = {
        {"trailing run", u"ab  \u3000", u"ab"},
        {"all space", u" \t\n", u""},
        {"inner space kept", u"a b", u"a b"},
        {"empty", u"", u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<char16_t> units(c.in.begin(), c.in.end());
        utf16TrimTrailingSpace(units);
        EXPECT_EQ(std::u16string(units.begin(), units.end()), c.trimmed);
    }

    // The result is an index from the start: the last unit that is not a space is the b at 2. With
    // no such unit, or no units, it is -1.
    EXPECT_EQ(utf16FindLastNotChar({u'a', u' ', u'b', u' ', u' '}, u' '), 2);
    EXPECT_EQ(utf16FindLastNotChar({u' ', u' '}, u' '), -1);
    EXPECT_EQ(utf16FindLastNotChar({}, u' '), -1);
    EXPECT_EQ(utf16Length(nullptr), 0);
    EXPECT_EQ(utf16VectorFromString(u"ab"), (std::vector<char16_t>{u'a', u'b'}));
    EXPECT_TRUE(utf16VectorFromString(nullptr).empty());
}

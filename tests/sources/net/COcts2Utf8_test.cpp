/*
 * Checks strings on the wire: UTF-8 in memory, UTF-16 little-endian in the stream, after a count
 * of bytes. The first two tests cover each direction with its odd input, and the last one covers
 * the size limit on received strings. Writing turns invalid text into an empty string, while
 * reading puts U+FFFD in place of a lone surrogate.
 */
#include "net/COcts2Utf8.h"

#include "hex_bytes.h"
#include "net/MarshalException.h"
#include "net/OctetsStream.h"

#include <gtest/gtest.h>

#include <string>

namespace GNET
{
namespace
{

using Stream = Marshal::OctetsStream;

TEST(Strings, WrittenAsUtf16LittleEndian)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* bytes;
    };
    // The count is in bytes, not units: "abc" is three units and so 06. U+1F600 less 0x10000 is
    // 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00, written low
    // byte first as 3D D8 00 DE.
    const Case cases[] = {
        {"ascii", "abc", "06 61 00 62 00 63 00"},
        {"empty", "", "00"},
        {"two- and three-byte forms", "\xC3\xA9\xE4\xB8\xAD", "04 E9 00 2D 4E"},
        {"surrogate pair", "\xF0\x9F\x98\x80", "04 3D D8 00 DE"},
        {"ends at a zero byte", std::string("ab\0c", 4), "04 61 00 62 00"},
        {"invalid UTF-8 is an empty string", "a\xFF", "00"},
        {"overlong form", "\xC0\xAF", "00"},
        {"encoded surrogate", "\xED\xA0\x80", "00"},
        {"cut-off sequence", "a\xE4\xB8", "00"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stream stream;
        stream << c.text;
        EXPECT_EQ(hexText(stream.octets()), c.bytes);
    }
}

TEST(Strings, ReadBackAsUtf8)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        std::string text;
    };
    // EF BF BD is U+FFFD. The literals are split after it because a hex escape would take a
    // following "b", "c" or "d" as another digit.
    const Case cases[] = {
        {"ascii", "06 61 00 62 00 63 00", "abc"},
        {"CJK and a surrogate pair", "06 2D 4E 3D D8 00 DE", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"byte-order mark skipped", "04 FF FE 61 00", "a"},
        {"swapped byte-order mark", "06 FE FF 00 61 00 62", "ab"},
        {"ends at a zero unit", "06 61 00 00 00 62 00", "a"},
        {"lone high surrogate at the end", "04 61 00 3D D8", "a\xEF\xBF\xBD"},
        {"lone low surrogate", "04 00 DE 62 00", "\xEF\xBF\xBD" "b"},
        {"high surrogate before a letter", "04 3D D8 63 00", "\xEF\xBF\xBD" "c"},
        {"swapped, with a lone surrogate", "06 FE FF D8 3D 00 64", "\xEF\xBF\xBD" "d"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stream stream(hexBytes(c.bytes));
        std::string text;
        stream >> text;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(stream.remaining(), 0u);
    }
}

TEST(Strings, ReceivedStringsAreLimitedTo2048Bytes)
{
    struct Case
    {
        size_t bytes;
        bool isReadable;
    };
    // 2050 is even and fails by its size alone, while 3 is well within the limit and fails because
    // it is odd.
    const Case cases[] = {{2048, true}, {2049, false}, {2050, false}, {3, false}, {0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        Stream stream;
        stream << Octets(std::string(c.bytes, 'a').data(), c.bytes);
        // What remains after taking off the payload is the length of the count, two bytes for 2049
        // and one for 3.
        const size_t afterCount = stream.size() - c.bytes;
        std::string text;
        if (c.isReadable)
        {
            stream >> text;
            EXPECT_EQ(text.size(), c.bytes / 2 * 3) << "each unit U+6161 takes three bytes";
            continue;
        }
        try
        {
            stream >> text;
            ADD_FAILURE() << "no exception";
        }
        catch (const Marshal::Exception& e)
        {
            EXPECT_STREQ(e.what(), "");
        }
        // The bytes were taken before the conversion failed.
        EXPECT_EQ(stream.position(), afterCount + c.bytes);
    }
    // The converter refuses too many bytes when called directly as well, not only through a
    // stream.
    EXPECT_THROW(COcts2Utf8::getInstance().toUtf8(Octets(std::string(4096, 'a').data(), 4096)),
                 Marshal::Exception);
}

} // namespace
} // namespace GNET

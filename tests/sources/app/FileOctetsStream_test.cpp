/*
 * Checks the reader that decodes binary configuration tables field by field, from loose files and
 * from paks. Tests write the raw bytes, open a stream by table name and start offset, and compare
 * the decoded fields. Each stream keeps its own position, and reading past the end or without a
 * table gives zeros or short strings instead of an error.
 */
#include "app/FileOctetsStream.h"

#include "sources/app/AppFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{

class FileOctetsStreamTest : public app_test::AppFixture
{
protected:
    // A loose table holding the bytes.
    void writeTable(const std::string& name, const std::string& bytes)
    {
        writeText("bundle/res/cfg/auto/" + name, bytes);
    }
};

TEST_F(FileOctetsStreamTest, DecodesEachFieldKind)
{
    using Read = std::function<std::string(FileOctetsStream&)>;
    // Wraps a member function that reads a number into a Read returning text, so one table can
    // hold readers of different types. std::to_string prints six decimals for floating point and 1
    // for true.
    const auto number = [](auto read)
    { return Read([read](FileOctetsStream& s) { return std::to_string((s.*read)()); }); };
    struct Case
    {
        const char* name;
        // Bytes with embedded zeros are built with an explicit length, as a plain literal would
        // end at the first zero.
        std::string bytes;
        Read read;
        std::string expected;
    };
    // Numbers are big-endian: 80 00 00 01 is -2147483648 + 1. The top bits of a compact number
    // tell its length and are masked off: 80 05 leaves 5 in 14 bits, C0 00 01 00 leaves 256 in 29
    // bits, and after E0 four full bytes follow.
    const Case cases[] = {
        {"int8", "\xFF", number(&FileOctetsStream::unmarshal_int8), "-1"},
        {"int16", "\xFF\xFE", number(&FileOctetsStream::unmarshal_int16), "-2"},
        {"int32", std::string("\x80\0\0\1", 4), number(&FileOctetsStream::unmarshal_int32),
         "-2147483647"},
        {"float", std::string("\x3F\xC0\0\0", 4), number(&FileOctetsStream::unmarshal_float),
         "1.500000"},
        {"double", std::string("\xC0\x04\0\0\0\0\0\0", 8),
         number(&FileOctetsStream::unmarshal_double), "-2.500000"},
        {"bool", "\x02", number(&FileOctetsStream::unmarshal_bool), "1"},
        {"compact 1 byte", "\x7F", number(&FileOctetsStream::uncompact_uint32), "127"},
        {"compact 2 bytes", "\x80\x05", number(&FileOctetsStream::uncompact_uint32), "5"},
        {"compact 4 bytes", std::string("\xC0\0\1\0", 4),
         number(&FileOctetsStream::uncompact_uint32), "256"},
        {"compact 5 bytes", std::string("\xE0\0\1\0\0", 5),
         number(&FileOctetsStream::uncompact_uint32), "65536"},
        {"string",
         "\x03"
         "abcd",
         [](FileOctetsStream& s) { return s.unmarshal_string(); }, "abc"},
        {"string cut short",
         "\x04"
         "ab",
         [](FileOctetsStream& s) { return s.unmarshal_string(); }, std::string("ab\0\0", 4)},
        // A corrupt length reads only the bytes there are instead of allocating 64 MiB.
        {"huge string", std::string("\xC4\0\0\0xyz", 7),
         [](FileOctetsStream& s) { return s.unmarshal_string(); }, "xyz"},
        {"past the end", "\x12",
         [](FileOctetsStream& s)
         {
             // Only one byte of four exists and the others count as 0: 0x12000000 = 301989888. The
             // value goes into a variable first because the operands of + have no fixed order of
             // evaluation.
             const int32_t first = s.unmarshal_int32();
             return std::to_string(first) + " " + std::to_string(s.unmarshal_int8());
         },
         "301989888 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeTable("t", c.bytes);
        FileOctetsStream stream("t", 0);
        ASSERT_TRUE(stream.hasFile());
        EXPECT_EQ(c.read(stream), c.expected);
    }
}

TEST_F(FileOctetsStreamTest, StreamsKeepTheirOwnPositionsInOnePak)
{
    writePak("bundle/game_app.pak", {{"cfg/auto/a", std::string("\0\1\0\2\0\3", 6)},
                                     {"cfg/auto/b", std::string("\0\x0A\0\x0B", 4)}});
    openGamePak();
    FileOctetsStream first("a", 0);
    FileOctetsStream second("b", 0);
    // Offset 2 skips the first 16-bit value of the table, so this stream begins at 2.
    FileOctetsStream third("a", 2);
    // Interleaved reads would disturb each other through one shared file position.
    EXPECT_EQ(first.unmarshal_int16(), 1);
    EXPECT_EQ(second.unmarshal_int16(), 10);
    EXPECT_EQ(third.unmarshal_int16(), 2);
    EXPECT_EQ(first.unmarshal_int16(), 2);
    EXPECT_EQ(second.unmarshal_int16(), 11);

    // Opening the paks again leaves the streams reading the files they started on.
    writePak("bundle/game_app.pak", {{"cfg/auto/a", "replaced"}});
    openGamePak();
    // The third stream stands at byte 4 of the old table and gets 3. The new entry would give "ac"
    // there, which is 24931.
    EXPECT_EQ(third.unmarshal_int16(), 3);
}

TEST_F(FileOctetsStreamTest, AStreamWithoutATableReadsZerosAndNothingElse)
{
    // The cast gives both list elements the type const char*, without which the loop could not
    // deduce one.
    for (const char* name : {static_cast<const char*>(nullptr), "missing"})
    {
        SCOPED_TRACE(name != nullptr ? name : "null name");
        FileOctetsStream stream(name, 5);
        // A missing table reads like one full of zeros, so hasFile() is how a caller tells them
        // apart.
        EXPECT_FALSE(stream.hasFile());
        EXPECT_EQ(stream.unmarshal_int32(), 0);
        EXPECT_EQ(stream.unmarshal_double(), 0.0);
        EXPECT_EQ(stream.unmarshal_string(), "");
    }
}

} // namespace

/*
 * Checks the archive reader on name resolution, zip64 sizes and members it cannot unpack. The
 * zip64 archives are assembled byte by byte, so that the size fields can be combined at will,
 * including a combination that contradicts itself. The others come from helper writers, some with
 * the compression method number replaced afterwards. Archives go through open and then readMember,
 * and a failure must leave a reason in the error string, which the tests search for the telling
 * words.
 */
#include "core/archives/ZipArchive.h"

#include "support/zip_writers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

using engine2d::resolveZipMemberName;
using engine2d::ZipArchive;
using engine2d::ZipMember;

namespace
{

// Points into the string itself, so the string must stay alive and unchanged while an archive is
// using it.
const unsigned char* zipBytesOf(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Writes the lowest byte first: 0x04034b50 with a count of 4 becomes 50 4B 03 04, the "PK"
// signature. Bytes of value beyond count are dropped.
void putLittleEndian(std::string& out, uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
    {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// How the zip64 extra field of the central directory carries the sizes of the one stored
// member "a.txt" of zip64Archive.
struct Zip64Shape
{
    bool isSizeInField;           // the header's uncompressed size is 0xFFFFFFFF
    bool isCompressedSizeInField; // the header's compressed size is 0xFFFFFFFF
    uint16_t fieldBytes;          // the field's length, 8 for each size it holds when right
};

// An archive of one stored member "a.txt" holding content, laid out byte by byte as writers
// past 4 GiB or streaming ones lay it out: 0xFFFFFFFF in the header for each size that the
// zip64 extra field (id 1) holds, in the order uncompressed, compressed.
std::string zip64Archive(const Zip64Shape& shape, const std::string& content)
{
    const std::string name = "a.txt";
    // One checksum serves both headers, and since the member is stored, its compressed and
    // uncompressed sizes are equal too.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(content.data()), content.size()));
    std::string field;
    putLittleEndian(field, 1, 2);
    putLittleEndian(field, shape.fieldBytes, 2);
    std::string values;
    if (shape.isSizeInField)
    {
        putLittleEndian(values, content.size(), 8);
    }
    if (shape.isCompressedSizeInField)
    {
        putLittleEndian(values, content.size(), 8);
    }
    // Fits the values to the declared length. With 28 bytes the two sizes are followed by 12 zero
    // bytes; with 8 bytes for two sizes only the uncompressed one is left.
    values.resize(shape.fieldBytes, '\0');
    field += values;

    std::string local;
    putLittleEndian(local, 0x04034b50, 4);
    putLittleEndian(local, 45, 2); // version needed: zip64
    putLittleEndian(local, 0, 2);  // flags
    putLittleEndian(local, 0, 2);  // stored
    putLittleEndian(local, 0, 4);  // time and date
    putLittleEndian(local, crc, 4);
    // The local header puts both sizes into its own complete 16-byte field whatever the shape
    // says, so a row varies only the central directory.
    putLittleEndian(local, 0xFFFFFFFF, 4);
    putLittleEndian(local, 0xFFFFFFFF, 4);
    putLittleEndian(local, name.size(), 2);
    std::string localField;
    putLittleEndian(localField, 1, 2);
    putLittleEndian(localField, 16, 2);
    putLittleEndian(localField, content.size(), 8);
    putLittleEndian(localField, content.size(), 8);
    putLittleEndian(local, localField.size(), 2);
    local += name + localField + content;

    std::string central;
    putLittleEndian(central, 0x02014b50, 4);
    putLittleEndian(central, 45, 2);
    putLittleEndian(central, 45, 2);
    putLittleEndian(central, 0, 2);
    putLittleEndian(central, 0, 2);
    putLittleEndian(central, 0, 4);
    putLittleEndian(central, crc, 4);
    // The header holds the compressed size first, the opposite of the order inside the zip64
    // field.
    putLittleEndian(central, shape.isCompressedSizeInField ? 0xFFFFFFFF : content.size(), 4);
    putLittleEndian(central, shape.isSizeInField ? 0xFFFFFFFF : content.size(), 4);
    putLittleEndian(central, name.size(), 2);
    putLittleEndian(central, field.size(), 2);
    putLittleEndian(central, 0, 2); // comment
    putLittleEndian(central, 0, 2); // disk
    putLittleEndian(central, 0, 2); // internal attributes
    putLittleEndian(central, 0, 4); // external attributes
    // Zero, because the archive begins with its only local header.
    putLittleEndian(central, 0, 4); // the local header's offset
    central += name + field;

    std::string end;
    putLittleEndian(end, 0x06054b50, 4);
    // After four bytes of disk numbers come the entry count for this disk and in total, the size
    // of the central directory, its offset (the length of the local part) and an empty comment.
    putLittleEndian(end, 0, 4);
    putLittleEndian(end, 1, 2);
    putLittleEndian(end, 1, 2);
    putLittleEndian(end, central.size(), 4);
    putLittleEndian(end, local.size(), 4);
    putLittleEndian(end, 0, 2);
    return local + central + end;
}

} // namespace

TEST(ZipArchive, ResolvesNamesToWhatTheyStandFor)
{
    struct Case
    {
        const char* stored;
        bool ok;
        const char* resolved;
    };
    // Single-dot segments are dropped and a trailing slash is kept. Only whole segments count, so
    // "..a" and ".hidden" are ordinary names. A leading slash, an empty segment, a backslash or a
    // climb out of the root refuses the name, and "./" resolves to nothing while a bare "." is
    // refused.
    const Case cases[] = {
        {"a.txt", true, "a.txt"},
        {"sub/a.txt", true, "sub/a.txt"},
        {"sub/", true, "sub/"},
        {"./", true, ""},
        {"./sub/", true, "sub/"},
        {"./sub/a.txt", true, "sub/a.txt"},
        {"sub/./a.txt", true, "sub/a.txt"},
        {"./.hidden", true, ".hidden"},
        {"..a", true, "..a"},
        {"", false, ""},
        {".", false, ""},
        {"./.", false, ""},
        {"/abs.txt", false, ""},
        {"./../a.txt", false, ""},
        {"sub/../../a.txt", false, ""},
        {"..", false, ""},
        {"../", false, ""},
        {"sub//a.txt", false, ""},
        {"sub\\..\\a.txt", false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        // A preset value shows that a refused name leaves the output as it was.
        std::string resolved = "untouched";
        EXPECT_EQ(resolveZipMemberName(c.stored, resolved), c.ok);
        EXPECT_EQ(resolved, c.ok ? c.resolved : "untouched");
    }
    std::string resolved;
    // The explicit length keeps the zero byte in the name. The table holds C strings, which would
    // end at "a", so this case stands apart.
    EXPECT_FALSE(resolveZipMemberName(std::string("a\0b", 3), resolved));
}

// The sizes of the zip64 extra field count where the header says 0xFFFFFFFF, whichever of the
// two it holds; a field too short for them refuses the archive.
TEST(ZipArchive, TakesTheSizesOfTheZip64Field)
{
    const std::string content = "hello\n";
    struct Case
    {
        const char* name;
        Zip64Shape shape;
        bool opens;
    };
    // In the first row the header gives the compressed size 6 itself and the field holds only the
    // other one. In the last row the header sends both sizes to the field, which needs 16 bytes
    // but declares 8.
    const Case cases[] = {
        {"uncompressed size", {true, false, 8}, true},
        {"compressed size", {false, true, 8}, true},
        {"both sizes", {true, true, 16}, true},
        {"both sizes and room to spare", {true, true, 28}, true},
        {"a field too short", {true, true, 8}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string bytes = zip64Archive(c.shape, content);
        ZipArchive archive;
        std::string error;
        ASSERT_EQ(archive.open(zipBytesOf(bytes), bytes.size(), error), c.opens) << error;
        if (!c.opens)
        {
            EXPECT_NE(error.find("zip64"), std::string::npos) << error;
            // A refused archive has no members to look at.
            continue;
        }
        ASSERT_EQ(archive.getMembers().size(), 1u);
        const ZipMember& member = archive.getMembers()[0];
        // Both must be the 6 bytes of the content, whether they came from the header or the field,
        // and never the 0xFFFFFFFF marker.
        EXPECT_EQ(member.size, content.size());
        EXPECT_EQ(member.compressedSize, content.size());
        engine2d::ByteBuffer data;
        ASSERT_TRUE(archive.readMember(member, 1024, data, error)) << error;
        EXPECT_EQ(std::string(data.chars(), data.size()), content);
    }
}

TEST(ZipArchive, NamesWhatItDoesNotRead)
{
    const std::vector<ZipInput> inputs = {{"a.txt", compressibleText(20000)}};
    // The base for the relabelled cases: only the method number changes and the data remains plain
    // deflate, so the reader has to refuse by the number alone.
    const std::string deflated = writeZipWith(ZipWriter::kPython, inputs);
    // An empty result would make each relabelled case meaningless, so the test ends here.
    ASSERT_FALSE(deflated.empty());
    struct Case
    {
        const char* name;
        std::string archive;
        const char* reason;
    };
    const Case cases[] = {
        {"bzip2", writeZipWith(ZipWriter::kInfoZipBzip2, inputs), "compressed with bzip2"},
        {"Deflate64", withCompressionMethod(deflated, 9), "compressed with Deflate64"},
        {"LZMA", withCompressionMethod(deflated, 14), "compressed with LZMA"},
        {"an unknown method", withCompressionMethod(deflated, 77), "method 77"},
        {"a password", writeZipWith(ZipWriter::kInfoZipEncrypted, inputs), "is encrypted"},
        {"AES", withCompressionMethod(deflated, 99), "is encrypted"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZipArchive archive;
        std::string error;
        // Opening and finding the member must succeed for each row; an unreadable method concerns
        // that member's data and not the archive as a whole.
        ASSERT_TRUE(archive.open(zipBytesOf(c.archive), c.archive.size(), error)) << error;
        const ZipMember* member = archive.findMember("a.txt");
        ASSERT_NE(member, nullptr);
        engine2d::ByteBuffer data;
        // The limit of 1048576 bytes is far above the 20000 of the text, so the size cannot be the
        // reason for the refusal.
        EXPECT_FALSE(archive.readMember(*member, 1 << 20, data, error));
        EXPECT_TRUE(data.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The message names the entry as well as the reason, so that a user can tell which member
        // of a larger archive is at fault.
        EXPECT_NE(error.find("entry \"a.txt\""), std::string::npos) << error;
    }
}

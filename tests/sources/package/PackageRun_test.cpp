/*
 * Tests opening and reading paks, mostly through images that CraftedPak assembles and TempFolder
 * puts on disk. The first two tests pin the exact bytes of an empty package and of one index
 * entry; the later ones open valid and damaged images and check result codes, contents and
 * offsets. Damaged images also go to PackageUpdate, and in places to PackageDiff or a merge, so a
 * change in what one of them accepts shows up against the others.
 */
#include "package/PackageDiff.h"
#include "package/apply_package_diff.h"
#include "package/PackageRun.h"
#include "package/PackageUpdate.h"
#include "package/pak_format.h"
#include "pakwriter/PakWriter.h"

#include "CraftedPak.h"
#include "pak_contents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <zlib.h>

namespace
{

// The length works both ways in zlib: it goes in as the room in the buffer, here the worst case
// from compressBound, and comes back as the bytes written, to which the buffer is then cut.
std::vector<uint8_t> deflate(const std::vector<uint8_t>& bytes)
{
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(length);
    compress(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()));
    out.resize(length);
    return out;
}

} // namespace

// The twenty bytes are the 16-byte header and a 4-byte entry count of zero, so the header gives 20
// as the length and 16 as the index offset.
TEST(PackageRun, EmptyPackageIsTwentyBytesWithAnEmptyIndex)
{
    TempFolder folder;
    ASSERT_TRUE(createEmptyPackage(folder.file("empty.pak")));
    const std::vector<uint8_t> expected = {0x51, 0x50, 0x41, 0x4B, 0, 0,    0, 20, 0, 0x31,
                                           0x2E, 0x30, 0,    0,    0, 0x10, 0, 0,  0, 0};
    EXPECT_EQ(folder.read("empty.pak"), expected);

    PackageRun package(folder.file("empty.pak"));
    ASSERT_EQ(package.open(), pak::kResultOk);
    EXPECT_TRUE(package.getIndex().empty());
    FileData data;
    EXPECT_EQ(package.readFile("a.png", data), pak::kResultNotFound);
    EXPECT_FALSE(package.hasFile("a.png"));
    EXPECT_EQ(package.open(), pak::kResultAlreadyOpen);
    EXPECT_FALSE(folder.exists("empty.pak.part"));
}

// Numbers are big-endian, so 100 is 0, 0, 0, 0x64. The fixed part takes 19 bytes: one of flags,
// four 4-byte numbers and a 2-byte name length. The five bytes of the name follow without a
// terminator, 24 in all.
TEST(PackageRun, IndexEntryHasItsDocumentedBytes)
{
    FileHeader entry;
    entry.isInPackage = true;
    entry.storedSize = 100;
    entry.originalSize = 100;
    entry.allocatedSize = 100;
    entry.offset = 16;
    entry.name = "a.png";
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(pak::encodeFileHeader(entry, bytes));
    const std::vector<uint8_t> expected = {0x04, 0, 0, 0, 0x64, 0, 0, 0,    0x64, 0,    0,    0,
                                           0x64, 0, 0, 0, 0x10, 0, 5, 0x61, 0x2E, 0x70, 0x6E, 0x67};
    EXPECT_EQ(bytes, expected);

    // The file holds the entry alone, without header or count, because readFileHeader reads from
    // where the file stands. The second call therefore starts at the end.
    TempFolder folder;
    folder.write("entry", bytes);
    std::unique_ptr<pak::PakFile> file =
        pak::PakFileSystem::standard().open(folder.file("entry"), "rb");
    FileHeader read;
    ASSERT_TRUE(readFileHeader(*file, read));
    EXPECT_FALSE(read.isFree);
    EXPECT_FALSE(read.isCompressed);
    EXPECT_TRUE(read.isInPackage);
    EXPECT_EQ(read.storedSize, 100);
    EXPECT_EQ(read.offset, 16);
    EXPECT_EQ(read.name, "a.png");
    EXPECT_FALSE(readFileHeader(*file, read)); // nothing left: a short read
}

// The two opens differ in two rows: a wrong magic or length stops the strict one but not the
// updater's. Damage that keeps the header or the index from being read stops both with the same
// code.
TEST(PackageRun, HeaderChecksGiveTheirCodes)
{
    CraftedPak crafted;
    crafted.addEntry("a", crafted.addPayload(toBytes("abc")), 3);
    const std::vector<uint8_t> good = crafted.build();

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool isWritten;
        int strictResult;
        int updateResult; // the read-write, non-strict open of the updater
    };
    std::vector<uint8_t> badMagic = good;
    badMagic[0] = 0;
    // The extra byte leaves the header's length one less than the file's.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> indexPastEnd = good;
    // Bytes 12 to 15 of the header hold the index offset; the whole image has only 43 bytes.
    engine2d::writeBigEndian(indexPastEnd.data() + 12, 5000, 4);
    const Case cases[] = {
        {"missing file", {}, false, pak::kResultCannotOpen, pak::kResultCannotOpen},
        {"wrong magic", badMagic, true, pak::kResultBadMagic, pak::kResultOk},
        {"header length one short", longer, true, pak::kResultBadLength, pak::kResultOk},
        {"cut inside the header",
         {good.begin(), good.begin() + 6},
         true,
         pak::kResultReadFailed,
         pak::kResultReadFailed},
        {"index offset past the end", indexPastEnd, true, pak::kResultReadFailed,
         pak::kResultReadFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.isWritten)
        {
            folder.write("t.pak", c.bytes);
        }
        PackageRun package(folder.file("t.pak"));
        EXPECT_EQ(package.open(), c.strictResult);
        // A failed package stays usable: every name is unknown and it closes cleanly.
        FileData data;
        EXPECT_EQ(package.readFile("a", data), c.strictResult == 0 ? 0 : pak::kResultNotFound);
        EXPECT_EQ(package.close(), pak::kResultOk);

        PackageUpdate update(folder.file("t.pak"));
        EXPECT_EQ(update.open(), c.updateResult);
    }
}

// Payloads lie back to back from offset 16, which gives the expected offsets: "plain" ends at 21,
// the packed text follows, and the empty entry stands right after it. That entry shares its offset
// with the next payload and still opens, as it covers no bytes. The entries bad.z and short.z pass
// the open, which does not inflate them, and fail only when read.
TEST(PackageRun, ReadsPlainCompressedAndEmptyEntries)
{
    const std::vector<uint8_t> text = toBytes("compressible compressible compressible");
    CraftedPak crafted;
    crafted.addEntry("plain.txt", crafted.addPayload(toBytes("plain")), 5);
    const std::vector<uint8_t> packed = deflate(text);
    crafted.addEntry("packed.txt", crafted.addPayload(packed), static_cast<int32_t>(packed.size()),
                     true, static_cast<int32_t>(text.size()));
    crafted.addEntry("empty.txt", crafted.addPayload({}), 0);
    crafted.addEntry("bad.z", crafted.addPayload(toBytes("not zlib")), 8, true, 100);
    crafted.addEntry("short.z", crafted.addPayload(packed), static_cast<int32_t>(packed.size()),
                     true, static_cast<int32_t>(text.size()) + 1);
    TempFolder folder;
    folder.write("t.pak", crafted.build());
    PackageRun package(folder.file("t.pak"));
    ASSERT_EQ(package.open(), pak::kResultOk);

    struct Case
    {
        const char* name;
        int readResult;
        std::vector<uint8_t> contents;
        int offsetResult;
        int32_t offset;
    };
    const Case cases[] = {
        {"plain.txt", pak::kResultOk, toBytes("plain"), pak::kResultOk, 16},
        {"packed.txt", pak::kResultOk, text, pak::kResultCompressed, 0},
        {"empty.txt", pak::kResultOk, {}, pak::kResultOk, 21 + static_cast<int32_t>(packed.size())},
        {"bad.z", pak::kResultInflateFailed, {}, pak::kResultCompressed, 0},
        // An original size other than what the stream inflates to shows only when read.
        {"short.z", pak::kResultInflateFailed, {}, pak::kResultCompressed, 0},
        {"Plain.txt", pak::kResultNotFound, {}, pak::kResultNotFound, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileData data;
        EXPECT_EQ(package.readFile(c.name, data), c.readResult);
        EXPECT_EQ(bytesOf(data), c.contents);
        // Starting at -1 shows that a failing call sets the offset to 0 instead of leaving it
        // alone.
        int32_t offset = -1;
        EXPECT_EQ(package.getEntryOffset(c.name, offset), c.offsetResult);
        EXPECT_EQ(offset, c.offset);
    }
}

// The first payload takes bytes 16 to 20, the free block 21 to 60, and the second payload starts
// at 61. The index keeps one entry for the repeated name and none for the free block, hence its
// size of 1.
TEST(PackageRun, LaterDuplicateWinsAndFreeEntriesAreSkipped)
{
    CraftedPak crafted;
    crafted.addEntry("a", crafted.addPayload(toBytes("first")), 5);
    crafted.addFreeBlock(crafted.addSpace(40), 40);
    crafted.addEntry("a", crafted.addPayload(toBytes("second")), 6);
    TempFolder folder;
    folder.write("t.pak", crafted.build());
    PackageRun package(folder.file("t.pak"));
    ASSERT_EQ(package.open(), pak::kResultOk);
    ASSERT_EQ(package.getIndex().size(), 1u);
    FileData data;
    ASSERT_EQ(package.readFile("a", data), pak::kResultOk);
    EXPECT_EQ(bytesOf(data), toBytes("second"));
}

// Damage that the index alone shows, found at open by the reader and the updater alike: a pak
// that serves an entry is never one a merge would drop it from.
TEST(PackageRun, RefusesADamagedIndexAtOpen)
{
    // An entry spelled out by hand: the length at byte 17 says 257 and all 257 name bytes are
    // there, so the entry is not cut short.
    std::vector<uint8_t> longName(pak::kEntryFixedBytes + 257, 'n');
    longName[0] = pak::kFlagInPackage;
    engine2d::writeBigEndian(longName.data() + 1, 0, 4);
    engine2d::writeBigEndian(longName.data() + 17, 257, 2);

    struct Case
    {
        const char* name;
        int32_t offset; // 0 for the bad entry's own payload, 20
        int32_t storedSize;
        int32_t originalSize;
        int32_t allocatedSize;
        bool isCompressed;
        std::vector<uint8_t> rawIndexBytes; // in place of the bad entry when not empty
    };
    // A valid entry over "badbytes", which starts at 20, after 16 header bytes and the four of
    // "good". Rows without raw bytes replace its offset, sizes and compressed flag.
    FileHeader flagged;
    flagged.isInPackage = true;
    flagged.offset = 20;
    flagged.storedSize = flagged.originalSize = flagged.allocatedSize = 8;
    flagged.name = "bad";
    std::vector<uint8_t> unknownFlag;
    pak::encodeFileHeader(flagged, unknownFlag);
    // This bit alone sets the entry apart from a valid one, so the refusal can only come from it.
    unknownFlag[0] |= 0x08;

    // The payloads end at 28, where the index starts. So 12 bytes from 20 reach 32, four too far;
    // 8 bytes from 18 overlap "good" at 16 to 19; and 8 bytes from 8 lie in the header. Deflate
    // expands by about 1032 to 1 at most, so 8 bytes can never give 100 million.
    const Case cases[] = {
        {"stored size running into the index", 0, 12, 12, 12, false, {}},
        {"allocated size below the stored size", 0, 8, 8, 4, false, {}},
        {"sharing bytes with another entry", 18, 8, 8, 8, false, {}},
        {"starting inside the header", 8, 8, 8, 8, false, {}},
        {"plain with an original size of its own", 0, 8, 9, 8, false, {}},
        {"compressed to more than the cap", 0, 8, 0x7FFFFFFF, 8, true, {}},
        {"compressed beyond what deflate reaches", 0, 8, 100 * 1000 * 1000, 8, true, {}},
        {"payload runs past the end", 0, 100000, 100000, 100000, false, {}},
        {"stored size 0xFFFFFFFF", 0, -1, -1, -1, false, {}},
        {"negative offset", -16, 4, 4, 4, false, {}},
        {"empty entry past the end", 0x7FFFFF00, 0, 0, 0, false, {}},
        {"name of 257 bytes", 0, 0, 0, 0, false, longName},
        {"an unknown flag bit", 0, 0, 0, 0, false, unknownFlag},
        {"a stray byte after the last entry", 0, 0, 0, 0, false, {0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CraftedPak crafted;
        crafted.addEntry("good", crafted.addPayload(toBytes("good")), 4);
        const int32_t badOffset = crafted.addPayload(toBytes("badbytes"));
        if (!c.rawIndexBytes.empty())
        {
            // The hand-made entries count as one each. The single stray byte counts as none, so it
            // is left over once the counted entries are read.
            crafted.addRawIndexBytes(c.rawIndexBytes, c.rawIndexBytes.size() > 1 ? 1 : 0);
        }
        else
        {
            FileHeader bad = flagged;
            bad.isCompressed = c.isCompressed;
            bad.offset = c.offset == 0 ? badOffset : c.offset;
            bad.storedSize = c.storedSize;
            bad.originalSize = c.originalSize;
            bad.allocatedSize = c.allocatedSize;
            crafted.addHeader(bad);
        }
        TempFolder folder;
        folder.write("t.pak", crafted.build());
        // Kept to show at the end that neither the opens nor the refused merge changed the target,
        // although the updater opens it for writing.
        const std::vector<uint8_t> before = folder.read("t.pak");
        PackageRun package(folder.file("t.pak"));
        EXPECT_EQ(package.open(), pak::kResultReadFailed);
        EXPECT_FALSE(package.hasFile("bad"));
        EXPECT_FALSE(package.hasFile("good")) << "a pak that did not open serves nothing";

        PackageUpdate update(folder.file("t.pak"));
        EXPECT_EQ(update.open(), pak::kResultReadFailed);
        EXPECT_TRUE(update.getIndex().empty());
        update.close();

        pak::PakWriter diff;
        diff.addFile("new.txt", toBytes("new"), false);
        ASSERT_TRUE(diff.writeTo(folder.file("update.diff")));
        EXPECT_EQ(pak::mergeDiffIntoPackage(folder.file("t.pak"), folder.file("update.diff"),
                                            folder.file("")),
                  pak::kMergeTargetFailed);
        EXPECT_EQ(folder.read("t.pak"), before);
    }
}

// Paks cut short or with an index that cannot be read, as a crash or a bad disk leaves them.
// No reader opens them, and none keeps the entries it read before the fault.
TEST(PackageRun, DamagedPaksOpenToNothing)
{
    // The free block and "a" come first in the index, so a reader that fails at the last entry has
    // already passed both and must drop them.
    CraftedPak crafted;
    crafted.addFreeBlock(crafted.addSpace(32), 32);
    crafted.addEntry("a", crafted.addPayload(toBytes("first")), 5);
    crafted.addEntry("b", crafted.addPayload(toBytes("second")), 6);
    const std::vector<uint8_t> good = crafted.build();
    // The header's length made to match, so that only the index is at fault.
    const auto withLength = [](std::vector<uint8_t> bytes)
    {
        // Writes bytes 4 to 7, so the image needs at least eight of them; the two shortest rows
        // below do without it.
        engine2d::writeBigEndian(bytes.data() + 4, static_cast<uint32_t>(bytes.size()), 4);
        return bytes;
    };
    const uint32_t indexOffset = engine2d::readBigEndian32(good.data() + 12);
    std::vector<uint8_t> countTooHigh = good;
    // The count stands in the four bytes at the index offset. Three entries follow it, so a count
    // of 4 sends the reader past the last one.
    engine2d::writeBigEndian(countTooHigh.data() + indexOffset, 4, 4);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The cut after the header leaves an index offset of 59 in a file of 16 bytes. Dropping three
    // bytes at the end takes the last entry's one-byte name and its 2-byte name length.
    const Case cases[] = {
        {"zero length", {}},
        {"cut inside the magic", {good.begin(), good.begin() + 3}},
        {"cut inside the header", {good.begin(), good.begin() + 10}},
        {"cut after the header", withLength({good.begin(), good.begin() + 16})},
        {"cut inside the last entry", withLength({good.begin(), good.end() - 3})},
        {"entry count past the index", countTooHigh},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("t.pak", c.bytes);
        PackageRun package(folder.file("t.pak"));
        EXPECT_NE(package.open(), pak::kResultOk);
        EXPECT_TRUE(package.getIndex().empty());
        FileData data;
        EXPECT_EQ(package.readFile("a", data), pak::kResultNotFound);

        PackageUpdate update(folder.file("t.pak"));
        EXPECT_NE(update.open(), pak::kResultOk);
        EXPECT_TRUE(update.getIndex().empty());
        EXPECT_TRUE(update.getFreeBlocksBySize().empty());

        // Additions and deletions must both be empty, or part of a diff could pass for a whole
        // one.
        PackageDiff diff(folder.file("t.pak"));
        EXPECT_NE(diff.open(), pak::kResultOk);
        EXPECT_TRUE(diff.getAdditions().empty());
        EXPECT_TRUE(diff.getDeletions().empty());
    }
}

/*
 * Drives PackageUpdate against small paks written byte by byte into a temporary folder and checks
 * where payloads land, which free blocks remain and what the file holds afterwards. A test lays
 * out a pak, opens it, usually calls begin, puts or frees entries, and compares the in-memory
 * index and free lists with offsets worked out by hand. After a commit the pak is read again from
 * disk, so the bookkeeping and the written bytes are checked separately. Expected offsets rest on
 * the layout starting at 16 with blocks touching each other, so changing one block's size shifts
 * all offsets behind it.
 */
#include "package/PackageRun.h"
#include "package/PackageUpdate.h"
#include "package/pak_format.h"

#include "CraftedPak.h"
#include "pak_contents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{

// One stretch of a crafted layout: an entry filled with its name's first letter, or a free
// block (no name).
struct Block
{
    // Null marks a free block in a layout. Lists given to expectContents need a real name in each
    // element, since the name is used as a map key there.
    const char* name;
    int32_t size;
};

// Reads the first character of the name, so the name must not be null. Payloads of names with the
// same first letter and size are identical, which is why the tests use distinct letters.
std::vector<uint8_t> filled(const std::string& name, int32_t size)
{
    return std::vector<uint8_t>(static_cast<size_t>(size), static_cast<uint8_t>(name[0]));
}

// Lays the blocks out one after the other from offset 16 and writes the pak.
void writeLayout(const TempFolder& folder, const std::vector<Block>& blocks,
                 uint32_t version = pak::kVersion)
{
    CraftedPak crafted;
    for (const Block& block : blocks)
    {
        if (block.name == nullptr)
        {
            crafted.addFreeBlock(crafted.addSpace(block.size), block.size);
        }
        else
        {
            crafted.addEntry(block.name, crafted.addPayload(filled(block.name, block.size)),
                             block.size);
        }
    }
    std::vector<uint8_t> bytes = crafted.build();
    // The version is patched into the finished bytes, at offset 8 of the header, because build()
    // takes no version. It is big-endian like the other header fields.
    engine2d::writeBigEndian(bytes.data() + 8, version, 4);
    folder.write("t.pak", bytes);
}

using Span = std::pair<int32_t, int32_t>; // offset, allocated size

// Keeps the order of the list it is given, so comparing spans also checks how the free blocks are
// sorted.
std::vector<Span> spansOf(const std::vector<FileHeader>& blocks)
{
    std::vector<Span> spans;
    for (const FileHeader& block : blocks)
    {
        spans.emplace_back(block.offset, block.allocatedSize);
    }
    return spans;
}

// The sizes of the payload are not filled in. A test that calls isOutgrown sets storedSize itself,
// while putFile is also called with entries that carry only a name.
FileHeader entryNamed(const std::string& name, int32_t allocatedSize = 0)
{
    FileHeader entry;
    entry.isInPackage = true;
    entry.allocatedSize = allocatedSize;
    entry.name = name;
    return entry;
}

// Opens the pak strictly and compares every entry's payload.
void expectContents(const TempFolder& folder, const std::vector<Block>& expected)
{
    // The whole maps are compared, so an entry that should have been deleted fails the check just
    // as a missing or altered one does.
    PakContents wanted;
    for (const Block& block : expected)
    {
        wanted[block.name] = filled(block.name, block.size);
    }
    PakContents contents;
    ASSERT_TRUE(readPakContents(folder.file("t.pak"), contents));
    EXPECT_EQ(contents, wanted);
}

} // namespace

TEST(PackageUpdate, BestFitTakesTheSmallestBlockAndSplitsOnlyLargeRests)
{
    // a 16, free 116 (2000), b 2116, free 2216 (5000), c 7216, free 7316 (8000), d 15316.
    const std::vector<Block> layout = {{"a", 100}, {nullptr, 2000}, {"b", 100}, {nullptr, 5000},
                                       {"c", 100}, {nullptr, 8000}, {"d", 100}};
    struct Case
    {
        const char* name;
        int32_t size;
        int32_t offset; // -1: appended at the data end
        int32_t allocatedSize;
        std::vector<Span> freeBySize;
    };
    // Whether a block is split depends on the rest. 3000 in the 5000 block leaves 2000, which
    // becomes a free block at 2216 + 3000 = 5216. 4500 in the same block and 1500 in the 2000
    // block each leave 500, which stays inside the entry's allocated size.
    const Case cases[] = {
        // The split-off rest is the newest of the two 2000-byte blocks, so it comes first.
        {"3000 splits the 5000 block", 3000, 2216, 3000, {{5216, 2000}, {116, 2000}, {7316, 8000}}},
        {"4500 keeps the 5000 block whole", 4500, 2216, 5000, {{116, 2000}, {7316, 8000}}},
        {"1500 keeps the 2000 block whole", 1500, 116, 2000, {{2216, 5000}, {7316, 8000}}},
        {"8000 fits exactly", 8000, 7316, 8000, {{116, 2000}, {2216, 5000}}},
        {"9000 is appended", 9000, -1, 9000, {{116, 2000}, {2216, 5000}, {7316, 8000}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeLayout(folder, layout);
        PackageUpdate update(folder.file("t.pak"));
        ASSERT_EQ(update.open(), pak::kResultOk);
        ASSERT_EQ(update.begin(), pak::kResultOk);
        // Read before putFile, because an appended payload moves the data end by its size.
        const int32_t dataEnd = update.getDataEnd();
        ASSERT_EQ(update.putFile(entryNamed("new", c.size), fileDataOf(filled("new", c.size))),
                  pak::kResultOk);

        const FileHeader& stored = update.getIndex().at("new");
        EXPECT_EQ(stored.offset, c.offset < 0 ? dataEnd : c.offset);
        EXPECT_EQ(stored.allocatedSize, c.allocatedSize);
        EXPECT_EQ(stored.storedSize, c.size);
        EXPECT_EQ(spansOf(update.getFreeBlocksBySize()), c.freeBySize);
        EXPECT_EQ(update.getDataEnd(), c.offset < 0 ? dataEnd + c.size : dataEnd);

        // The checks above look at memory only. The pak itself changes with the commit, so both
        // calls must succeed before the file is compared.
        ASSERT_EQ(update.commit(), pak::kResultOk);
        ASSERT_EQ(update.close(), pak::kResultOk);
        expectContents(folder, {{"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}, {"new", c.size}});
    }
}

TEST(PackageUpdate, ReplacingKeepsTheOffsetWhileThePayloadFits)
{
    TempFolder folder;
    writeLayout(folder, {{"a", 3000}, {"b", 100}});
    PackageUpdate update(folder.file("t.pak"));
    ASSERT_EQ(update.open(), pak::kResultOk);
    ASSERT_EQ(update.begin(), pak::kResultOk);
    const int32_t dataEnd = update.getDataEnd();

    // allocatedSize stays 0 here: isOutgrown has to compare the new stored size with the space the
    // index already records for the name, 2500 against 3000.
    FileHeader smaller = entryNamed("a");
    smaller.storedSize = 2500;
    EXPECT_FALSE(update.isOutgrown(smaller));
    ASSERT_EQ(update.putFile(smaller, fileDataOf(filled("a", 2500))), pak::kResultOk);
    EXPECT_EQ(update.getIndex().at("a").offset, 16);
    // The entry keeps all 3000 bytes although it uses 2500, so no free block of 500 appears and
    // the payload can grow again in place.
    EXPECT_EQ(update.getIndex().at("a").allocatedSize, 3000);

    // Outgrown: the old space is freed first and the payload goes where it fits.
    FileHeader larger = entryNamed("a");
    larger.storedSize = 3500;
    EXPECT_TRUE(update.isOutgrown(larger));
    ASSERT_EQ(update.putFile(larger, fileDataOf(filled("a", 3500))), pak::kResultOk);
    // The only free block is the 3000 bytes just given up at 16, too small for 3500, so the
    // payload is appended. dataEnd is still current because the first replacement stayed in place.
    EXPECT_EQ(update.getIndex().at("a").offset, dataEnd);
    EXPECT_EQ(spansOf(update.getFreeBlocksByOffset()), (std::vector<Span>{{16, 3000}}));

    ASSERT_EQ(update.commit(), pak::kResultOk);
    update.close();
    expectContents(folder, {{"a", 3500}, {"b", 100}});
}

TEST(PackageUpdate, FreeingMergesTouchingFreeNeighbours)
{
    // a 16 (100), b 116 (200), c 316 (300), d 616 (400).
    struct Case
    {
        const char* name;
        std::vector<const char*> freed;
        std::vector<Span> freeByOffset;
    };
    // The order of the names matters: the last one freed is the one that meets its neighbours.
    // With a, c, b, freeing b at 116 finds a ending at 116 and c starting at 316, giving one block
    // at 16 of 100 + 200 + 300 = 600.
    const Case cases[] = {
        {"b alone", {"b"}, {{116, 200}}},
        {"b merges with a before it", {"a", "b"}, {{16, 300}}},
        {"b merges with c after it", {"c", "b"}, {{116, 500}}},
        {"b joins a and c into one", {"a", "c", "b"}, {{16, 600}}},
        {"a and c stay apart", {"a", "c"}, {{16, 100}, {316, 300}}},
        {"an unknown name changes nothing", {"zz"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeLayout(folder, {{"a", 100}, {"b", 200}, {"c", 300}, {"d", 400}});
        PackageUpdate update(folder.file("t.pak"));
        ASSERT_EQ(update.open(), pak::kResultOk);
        // Freeing works on the opened index without begin, and nothing is committed, so this test
        // checks the lists in memory only.
        for (const char* name : c.freed)
        {
            update.freeFile(name);
            EXPECT_EQ(update.getIndex().count(name), 0u);
        }
        EXPECT_EQ(spansOf(update.getFreeBlocksByOffset()), c.freeByOffset);
        // The list by size must follow each merge too. A neighbour absorbed in one list but left
        // in the other would make the counts differ and offer the same space twice.
        const std::vector<FileHeader> bySize = update.getFreeBlocksBySize();
        EXPECT_TRUE(std::is_sorted(bySize.begin(), bySize.end(), allocAscent()));
        EXPECT_EQ(bySize.size(), c.freeByOffset.size());
    }
}

TEST(PackageUpdate, CommitWritesEntriesByNameThenFreeBlocksBySize)
{
    // c 16, a 116, b 416, free 516 (5000), f 5516, free 5616 (2000), index at 7616.
    TempFolder folder;
    // Written into the header beforehand and looked for again after the commit, so the update has
    // to carry the field over.
    const uint32_t version = 0x00322E31;
    writeLayout(folder,
                {{"c", 100}, {"a", 300}, {"b", 100}, {nullptr, 5000}, {"f", 100}, {nullptr, 2000}},
                version);
    // A 4-byte count, six fixed-size records (four entries and two free blocks), and one byte for
    // each of the four one-letter names. Free blocks have no name bytes.
    const int32_t oldIndexSize = 4 + 6 * static_cast<int32_t>(pak::kEntryFixedBytes) + 4;
    {
        // The scope destroys the update before the file is read back.
        PackageUpdate update(folder.file("t.pak"));
        ASSERT_EQ(update.open(), pak::kResultOk);
        ASSERT_EQ(update.begin(), pak::kResultOk);
        // Freeing a opens 300 bytes at 116, the smallest block that holds d. The rest of 100 is
        // not split off, so d is recorded with 300 allocated. e needs 6000, more than any free
        // block, and goes behind the old index.
        update.freeFile("a");
        ASSERT_EQ(update.putFile(entryNamed("d"), fileDataOf(filled("d", 200))), pak::kResultOk);
        ASSERT_EQ(update.putFile(entryNamed("e"), fileDataOf(filled("e", 6000))), pak::kResultOk);
        ASSERT_EQ(update.commit(), pak::kResultOk);
        EXPECT_FALSE(folder.exists("t.pak.merging"));
    }
    const std::vector<uint8_t> bytes = folder.read("t.pak");
    // The new index follows e, which itself starts where the old index ended. The old index is not
    // overwritten by the new payload.
    const uint32_t indexOffset = 7616 + static_cast<uint32_t>(oldIndexSize) + 6000;
    EXPECT_EQ(engine2d::readBigEndian32(bytes.data()), pak::kMagic);
    EXPECT_EQ(engine2d::readBigEndian32(bytes.data() + 4), bytes.size());
    EXPECT_EQ(engine2d::readBigEndian32(bytes.data() + 8), version);
    EXPECT_EQ(engine2d::readBigEndian32(bytes.data() + 12), indexOffset);

    // The raw index: entries by name, then free blocks by size; the old index's bytes joined
    // the free block that ended where they began.
    std::unique_ptr<pak::PakFile> file =
        pak::PakFileSystem::standard().open(folder.file("t.pak"), "rb");
    uint32_t count = 0;
    ASSERT_TRUE(file->seek(indexOffset) && file->readBigEndian32(count));
    struct Expected
    {
        const char* name;
        bool isFree;
        int32_t offset;
        int32_t allocatedSize;
    };
    // The free block at 5616 ended at 7616, where the old index began, so it grows by the index
    // size. It stays ahead of the 5000 block only while 2000 plus that size is less than 5000.
    const Expected expected[] = {
        {"b", false, 416, 100},  {"c", false, 16, 100},
        {"d", false, 116, 300},  {"e", false, 7616 + oldIndexSize, 6000},
        {"f", false, 5516, 100}, {"", true, 5616, 2000 + oldIndexSize},
        {"", true, 516, 5000},
    };
    ASSERT_EQ(count, std::size(expected));
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.offset);
        FileHeader entry;
        // Each call continues where the last one stopped, so the rows above must be in the order
        // of the file.
        ASSERT_TRUE(readFileHeader(*file, entry));
        EXPECT_EQ(entry.name, e.name);
        EXPECT_EQ(entry.isFree, e.isFree);
        EXPECT_TRUE(entry.isInPackage);
        EXPECT_EQ(entry.offset, e.offset);
        EXPECT_EQ(entry.allocatedSize, e.allocatedSize);
    }
    expectContents(folder, {{"b", 100}, {"c", 100}, {"d", 200}, {"e", 6000}, {"f", 100}});
}

TEST(PackageUpdate, PakKeepsItsOldContentsUntilCommit)
{
    TempFolder folder;
    writeLayout(folder, {{"a", 100}, {"b", 100}});
    const std::vector<uint8_t> before = folder.read("t.pak");
    {
        PackageUpdate update(folder.file("t.pak"));
        ASSERT_EQ(update.open(), pak::kResultOk);
        ASSERT_EQ(update.begin(), pak::kResultOk);
        // A second begin is refused without disturbing the running update: the puts below still
        // succeed.
        EXPECT_EQ(update.begin(), pak::kResultAlreadyOpen);
        update.freeFile("a");
        // 50 bytes fit into b's 100, so this payload overwrites b's own space. Done in the real
        // pak, it would destroy the old contents at once.
        ASSERT_EQ(update.putFile(entryNamed("b"), fileDataOf(filled("x", 50))), pak::kResultOk);
        ASSERT_EQ(update.putFile(entryNamed("c"), fileDataOf(filled("c", 5000))), pak::kResultOk);
        // The work so far sits in the staging copy, which is not a valid pak yet.
        EXPECT_EQ(folder.read("t.pak"), before);
        EXPECT_TRUE(folder.exists("t.pak.merging"));
        PackageRun staging(folder.file("t.pak.merging"));
        EXPECT_EQ(staging.open(), pak::kResultBadMagic);
        // Closing without commit drops the update.
    }
    EXPECT_EQ(folder.read("t.pak"), before);
    EXPECT_FALSE(folder.exists("t.pak.merging"));
}

TEST(PackageUpdate, OpenDropsFreeBlocksThatOverlapOtherSpace)
{
    CraftedPak crafted;
    // Entry a takes 16 to 116 and the space 116 to 3116. The blocks below are added out of offset
    // order, so the result also shows that the list comes back sorted by offset.
    const int32_t a = crafted.addPayload(filled("a", 100));
    crafted.addEntry("a", a, 100);
    const int32_t space = crafted.addSpace(3000);
    crafted.addFreeBlock(space, 1000);        // kept
    crafted.addFreeBlock(space + 500, 1000);  // overlaps the one before
    crafted.addFreeBlock(a + 50, 100);        // overlaps entry a
    crafted.addFreeBlock(space + 2000, 5000); // runs into the index
    crafted.addFreeBlock(4, 8);               // inside the header
    crafted.addFreeBlock(space + 1000, 1000); // kept
    TempFolder folder;
    folder.write("t.pak", crafted.build());
    PackageUpdate update(folder.file("t.pak"));
    ASSERT_EQ(update.open(), pak::kResultOk);
    // The two kept blocks touch at space + 1000. Touching is not overlapping, and opening leaves
    // them as two blocks instead of merging them.
    EXPECT_EQ(spansOf(update.getFreeBlocksByOffset()),
              (std::vector<Span>{{space, 1000}, {space + 1000, 1000}}));
}

TEST(PackageUpdate, OpensAPakThatAnInterruptedInPlaceUpdateLeft)
{
    // An in-place writer stopped after clearing the magic and appending a payload: the header
    // still names the old length and index.
    TempFolder folder;
    writeLayout(folder, {{"a", 100}});
    std::vector<uint8_t> bytes = folder.read("t.pak");
    // Only the first four bytes are cleared. The length at 4 and the index offset at 12 stay as
    // they were, so the file is now 700 bytes longer than its header says.
    std::fill(bytes.begin(), bytes.begin() + 4, 0);
    bytes.insert(bytes.end(), 700, 0x55);
    folder.write("t.pak", bytes);

    PackageUpdate update(folder.file("t.pak"));
    ASSERT_EQ(update.open(), pak::kResultOk);
    ASSERT_EQ(update.begin(), pak::kResultOk);
    ASSERT_EQ(update.putFile(entryNamed("b"), fileDataOf(filled("b", 300))), pak::kResultOk);
    ASSERT_EQ(update.commit(), pak::kResultOk);
    update.close();
    // This reads the pak strictly, so the commit must have left a valid header again, with entry a
    // intact.
    expectContents(folder, {{"a", 100}, {"b", 300}});
}

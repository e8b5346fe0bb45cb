/*
 * Builds small archives in memory and checks how SGZipFile lists them, reads their members and
 * refuses bad input. Intact bytes go straight to create, while the damage tests first alter single
 * bytes or size fields of a good archive. The tests separate two stages: input that is no usable
 * archive makes create return null, whereas a damaged member lets the archive open and fails only
 * when it is read. The shared autorelease pool is purged around each test, because create returns
 * an autoreleased object.
 */
#include "core/archives/SGZipFile.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/TypeInfo.h"
#include "lib/engine2d/core/archives/zip_fixture.h"
#include "lib/engine2d/core/support/ScratchFile.h"
#include "lib/engine2d/core/support/compress_helpers.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine2d::SGAutoreleasePoolManager;
using engine2d::SGZipFile;
using engine2d_test::bytesOf;
using engine2d_test::makeZip;
using engine2d_test::ScratchFile;

namespace
{

// Writes value little-endian into the size fields of the central directory entry of the
// first member ("PK\1\2", uncompressed size at +24).
void patchCentralSize(std::string& zip, uint32_t value)
{
    // The length is passed so that exactly the four signature bytes are searched for. The first
    // hit is taken, which suits the archives here with their single member.
    const size_t entry = zip.find(std::string("PK\x01\x02", 4));
    // Leaves only this helper when no entry is found; the caller continues with the unpatched
    // bytes.
    ASSERT_NE(entry, std::string::npos);
    for (int i = 0; i < 4; ++i)
    {
        zip[entry + 24 + i] = static_cast<char>(value >> (8 * i));
    }
}

class SGZipFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from an empty pool, so objects of an earlier test are neither counted nor
        // released in this one.
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    void TearDown() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    // The member's bytes, or "<null>" with the buffer checked to be empty.
    static std::string read(SGZipFile* zip, const std::string& name)
    {
        // The buffer starts with five bytes, so a failed read passes only if it actively empties
        // the buffer.
        engine2d::ByteBuffer data = engine2d::ByteBuffer::allocate(5);
        if (!zip->getFileData(name, data))
        {
            EXPECT_TRUE(data.empty());
            return "<null>";
        }
        return std::string(data.chars(), data.size());
    }
};

} // namespace

TEST_F(SGZipFileTest, ListsAndReadsMembers)
{
    const std::string text = engine2d_test::sampleText(100000);
    // One stored, one deflated and one empty member take the reader through both ways of holding
    // data and through a size of zero.
    const std::string bytes = makeZip(
        {{"a.txt", "first", 0}, {"dir/b.lua", text, Z_DEFLATED}, {"empty", "", Z_DEFLATED}});
    SGZipFile* zip = SGZipFile::create(bytesOf(bytes), bytes.size());
    ASSERT_NE(zip, nullptr);
    // The pool owns the single reference, so the test must not release the archive; TearDown's
    // purge does.
    EXPECT_EQ(zip->retainCount(), 1u);
    EXPECT_EQ(zip->getAutoreleaseCount(), 1u);

    EXPECT_EQ(zip->getFirstFilename(), "a.txt");
    EXPECT_EQ(zip->getNextFilename(), "dir/b.lua");
    EXPECT_EQ(zip->getNextFilename(), "empty");
    EXPECT_EQ(zip->getNextFilename(), "");
    EXPECT_EQ(zip->getFirstFilename(), "a.txt");

    // Reads go by name and out of archive order, after the listing has moved its own position.
    EXPECT_EQ(read(zip, "dir/b.lua"), text);
    EXPECT_EQ(read(zip, "a.txt"), "first");
    EXPECT_EQ(read(zip, "empty"), "");
    EXPECT_EQ(read(zip, "A.txt"), "<null>") << "names are case-sensitive";
    EXPECT_EQ(read(zip, "missing"), "<null>");

    EXPECT_EQ(zip->getClassTypeInfo(), engine2d::hashTypeName("N8engine2d9SGZipFileE"));
}

TEST_F(SGZipFileTest, RefusesWhatIsNotAnArchive)
{
    const std::string bytes = makeZip({{"a.txt", "first", 0}});
    // It begins like a member's header, but an archive is found through the record at its end,
    // which is absent.
    const std::string notZip = "PK\x03\x04 but nothing after";
    EXPECT_EQ(SGZipFile::create(nullptr, 10), nullptr);
    EXPECT_EQ(SGZipFile::create(bytesOf(bytes), 0), nullptr);
    EXPECT_EQ(SGZipFile::create(bytesOf(notZip), notZip.size()), nullptr);
    // Half of the bytes still hold the member's start but have lost the end record.
    EXPECT_EQ(SGZipFile::create(bytesOf(bytes), bytes.size() / 2), nullptr) << "cut short";
    // An archive of nothing but its end record does not open either.
    const std::string empty = makeZip({});
    EXPECT_EQ(SGZipFile::create(bytesOf(empty), empty.size()), nullptr);
}

TEST_F(SGZipFileTest, DamagedMembersGiveNull)
{
    const std::string text = engine2d_test::sampleText(50000);
    const std::string good = makeZip({{"b.lua", text, Z_DEFLATED}});

    std::string flipped = good;
    // The local header takes 30 bytes and the name "b.lua" 5, so the data begins at offset 35. A
    // twentieth of the archive's size further on is well inside it.
    flipped[30 + 5 + flipped.size() / 20] ^= 0x21; // inside the deflated data

    std::string badChecksum = makeZip({{"b.lua", text, 0}});
    badChecksum[30 + 5 + 100] ^= 0x01; // a stored byte: only the checksum can tell

    std::string huge = good;
    // Stays below 0xFFFFFFFF, the value that would point to a zip64 field, so it counts as a plain
    // size of almost 4 GiB.
    patchCentralSize(huge, 0xFFFFFFF0u);

    std::string shorter = good;
    // Only one byte less than the truth, and only in the central directory: the local header keeps
    // the right size, so the two contradict each other.
    patchCentralSize(shorter, static_cast<uint32_t>(text.size() - 1));

    struct Case
    {
        const char* name;
        const std::string* bytes;
    };
    const Case cases[] = {
        {"corrupt data", &flipped},
        {"checksum mismatch", &badChecksum},
        {"size above the cap", &huge},
        {"central and local sizes disagree", &shorter},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGZipFile* zip = SGZipFile::create(bytesOf(*c.bytes), c.bytes->size());
        // The damage must not keep the archive from opening, otherwise the read below would not be
        // what is tested.
        ASSERT_NE(zip, nullptr);
        EXPECT_EQ(read(zip, "b.lua"), "<null>");
    }
}

/*
 * Builds packages and diffs with PakWriter in a temporary folder, then checks them by reading them
 * back through PackageRun and PackageDiff. Writer and readers must therefore agree on names,
 * contents, compression and order. Each test makes its own writer and folder, so no state passes
 * between tests, and a file must be written before a reader opens it. The last test writes no
 * package and checks only which additions are accepted.
 */
#include "pakwriter/PakWriter.h"

#include "package/PackageDiff.h"
#include "package/PackageRun.h"
#include "package/pak_format.h"

#include "sources/package/pak_contents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

// The fixed seed gives the same bytes on every run, so a failure can be repeated. The cast keeps
// the low eight bits of each generated number.
std::vector<uint8_t> noise(size_t size)
{
    std::mt19937 generator(7);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
    {
        byte = static_cast<uint8_t>(generator());
    }
    return bytes;
}

// Only seven different rows exist, repeated in turn, so the text compresses well. Each row is 17
// bytes long: 50 lines make 850 bytes.
std::vector<uint8_t> text(size_t lines)
{
    std::string out;
    for (size_t i = 0; i < lines; ++i)
    {
        out += "row " + std::to_string(i % 7) + " of a table\n";
    }
    return toBytes(out);
}

} // namespace

TEST(PakWriter, FolderRoundTripsThroughTheReader)
{
    TempFolder folder;
    const PakContents files = {{"Images/Logo.PNG", noise(2000)},
                               {"cfg/auto/table.txt", text(200)},
                               {"scripts/main.lua", text(100)},
                               {"empty.dat", {}}};
    for (const auto& item : files)
    {
        folder.write("src/" + item.first, item.second);
    }
    pak::PakWriter writer;
    pak::PakWriter::FolderOptions options;
    options.isCompressed = true;
    // Exempts the table from compression although its text would shrink. That is why the cases
    // below expect a readable offset for it, but kResultCompressed for scripts/main.lua.
    options.storedPrefixes = {"cfg/"};
    ASSERT_TRUE(writer.addFolder(folder.file("src"), options));
    ASSERT_TRUE(writer.writeTo(folder.file("out.pak")));

    PackageRun package(folder.file("out.pak"));
    ASSERT_EQ(package.open(), pak::kResultOk);
    struct Case
    {
        const char* name;
        const char* source;
        int offsetResult; // compressed entries have no readable offset
    };
    const Case cases[] = {
        {"images/logo.png", "Images/Logo.PNG", pak::kResultOk}, // noise does not compress
        {"cfg/auto/table.txt", "cfg/auto/table.txt", pak::kResultOk},
        {"scripts/main.lua", "scripts/main.lua", pak::kResultCompressed},
        {"empty.dat", "empty.dat", pak::kResultOk},
    };
    // Matching the count as well as the names shows that the package holds no extra entry.
    ASSERT_EQ(package.getIndex().size(), std::size(cases));
    const std::vector<uint8_t> image = folder.read("out.pak");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FileData data;
        ASSERT_EQ(package.readFile(c.name, data), pak::kResultOk);
        EXPECT_EQ(bytesOf(data), files.at(c.source));
        int32_t offset = 0;
        ASSERT_EQ(package.getEntryOffset(c.name, offset), c.offsetResult);
        if (c.offsetResult == pak::kResultOk)
        {
            // Readers with their own handle read stored entries in place.
            const std::vector<uint8_t>& source = files.at(c.source);
            // The offset counts from the start of the whole package file, so it indexes the raw
            // image directly. For empty.dat the range is empty and nothing is compared.
            EXPECT_TRUE(std::equal(source.begin(), source.end(), image.begin() + offset));
        }
    }
}

TEST(PakWriter, DiffListsAdditionsSmallestFirstAndDeletionsInOrder)
{
    pak::PakWriter writer;
    ASSERT_TRUE(writer.addFile("big.txt", text(50), false));
    ASSERT_TRUE(writer.addFile("small.txt", toBytes("s"), false));
    ASSERT_TRUE(writer.addLooseFile("Notes/Read Me.txt", toBytes("loose"), false));
    ASSERT_TRUE(writer.addDeletion("gone.png", true));
    ASSERT_TRUE(writer.addDeletion("old/loose.txt", false));
    TempFolder folder;
    ASSERT_TRUE(writer.writeTo(folder.file("u.diff")));

    PackageDiff diff(folder.file("u.diff"));
    ASSERT_EQ(diff.open(), pak::kResultOk);
    const std::vector<FileHeader>& additions = diff.getAdditions();
    ASSERT_EQ(additions.size(), 3u);
    // The contents are 1, 5 and 850 bytes long, which gives this order although big.txt was added
    // first. Loose and packaged files are sorted together.
    EXPECT_EQ(additions[0].name, "small.txt");
    EXPECT_EQ(additions[1].name, "Notes/Read Me.txt");
    EXPECT_FALSE(additions[1].isInPackage);
    EXPECT_EQ(additions[2].name, "big.txt");
    const std::vector<FileHeader>& deletions = diff.getDeletions();
    ASSERT_EQ(deletions.size(), 2u);
    EXPECT_EQ(deletions[0].name, "gone.png");
    EXPECT_TRUE(deletions[0].isInPackage);
    EXPECT_EQ(deletions[1].name, "old/loose.txt");
    EXPECT_FALSE(deletions[1].isInPackage);
    FileData payload;
    ASSERT_EQ(diff.readPayload(additions[1], payload), pak::kResultOk);
    EXPECT_EQ(bytesOf(payload), toBytes("loose"));
}

TEST(PakWriter, RefusesNamesItCannotStore)
{
    pak::PakWriter writer;
    EXPECT_FALSE(writer.addFile(std::string(257, 'n'), toBytes("x"), false));
    // The longest accepted name has 256 characters; 257 is refused above.
    EXPECT_TRUE(writer.addFile(std::string(256, 'n'), toBytes("x"), false));
    EXPECT_TRUE(writer.addFile("a.txt", toBytes("x"), false));
    // A repeated name is refused even when the contents differ.
    EXPECT_FALSE(writer.addFile("a.txt", toBytes("y"), false));
    EXPECT_TRUE(writer.addLooseFile("a.txt", toBytes("y"), false)); // loose files apart

    // Two files that differ only in case would share one lower-cased name.
    TempFolder folder;
    folder.write("src/A.txt", toBytes("upper"));
    folder.write("src/a.txt", toBytes("lower"));
    pak::PakWriter folderWriter;
    EXPECT_FALSE(folderWriter.addFolder(folder.file("src"), {}));
    // A folder that does not exist is a failure, not an empty package.
    EXPECT_FALSE(folderWriter.addFolder(folder.file("missing"), {}));
}

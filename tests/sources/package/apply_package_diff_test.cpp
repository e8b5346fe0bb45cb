#include "package/apply_package_diff.h"
#include "package/PackageRun.h"
#include "package/loose_files.h"
#include "package/pak_digest.h"
#include "package/pak_format.h"
#include "pakwriter/PakWriter.h"

#include "CraftedPak.h"
#include "support/FaultyFileSystem.h"
#include "pak_contents.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <zlib.h>

namespace
{

std::vector<uint8_t> repeated(char c, size_t count)
{
    return std::vector<uint8_t>(count, static_cast<uint8_t>(c));
}

// The writable folder holds the pak "game.pak" and the loose files; the diff lies beside it.
struct MergeFixture
{
    TempFolder folder;
    std::string writable = folder.file("writable/");
    std::string target = writable + "game.pak";
    std::string diff = folder.file("update.diff");

    PakContents oldContents = {{"a.txt", repeated('a', 300)},
                               {"b.txt", repeated('b', 200)},
                               {"c.txt", repeated('c', 100)}};
    // Deletes b, outgrows a, adds d compressed; a loose file in new folders; two loose
    // deletions, one of a missing file.
    PakContents newContents = {{"a.txt", repeated('A', 5000)},
                               {"c.txt", repeated('c', 100)},
                               {"d.txt", repeated('d', 3000)}};
    std::vector<uint8_t> looseFile = toBytes("loose payload");

    MergeFixture()
    {
        pak::PakWriter base;
        for (const auto& item : oldContents)
        {
            base.addFile(item.first, item.second, false);
        }
        folder.write("writable/old.txt", toBytes("to be removed"));
        EXPECT_TRUE(base.writeTo(target));

        pak::PakWriter update;
        update.addDeletion("b.txt", true);
        update.addFile("a.txt", newContents["a.txt"], false);
        update.addFile("d.txt", newContents["d.txt"], true);
        update.addLooseFile("x/y/z.txt", looseFile, true);
        update.addDeletion("old.txt", false);
        update.addDeletion("missing.txt", false);
        EXPECT_TRUE(update.writeTo(diff));
    }

    bool hasNewLooseFiles() const
    {
        return folder.read("writable/x/y/z.txt") == looseFile && !folder.exists("writable/old.txt");
    }
};

std::string sha256Of(const std::string& path)
{
    std::unique_ptr<pak::PakFile> file = pak::PakFileSystem::standard().open(path, "rb");
    uint64_t length = 0;
    std::string digest;
    EXPECT_TRUE(file != nullptr && file->getLength(length) &&
                pak::computeSha256(*file, length, digest));
    return digest;
}

} // namespace

TEST(ApplyPackageDiff, AppliesDeletionsAdditionsAndLooseFiles)
{
    MergeFixture fixture;
    ASSERT_EQ(pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable),
              pak::kMergeDone);
    PakContents contents;
    ASSERT_TRUE(readPakContents(fixture.target, contents));
    EXPECT_EQ(contents, fixture.newContents);
    EXPECT_TRUE(fixture.hasNewLooseFiles());
    EXPECT_FALSE(fixture.folder.exists("writable/game.pak.merging"));
    EXPECT_FALSE(fixture.folder.exists("writable/x/y/z.txt.part"));
}

TEST(ApplyPackageDiff, CreatesAMissingTarget)
{
    MergeFixture fixture;
    const std::string target = fixture.writable + "launcher.pak";
    ASSERT_EQ(pak::mergeDiffIntoPackage(target, fixture.diff, fixture.writable), pak::kMergeDone);
    PakContents contents;
    ASSERT_TRUE(readPakContents(target, contents));
    EXPECT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents["d.txt"], fixture.newContents["d.txt"]);
}

// The target is created and opened before the diff is opened: its failure wins over a missing
// diff, and a missing target becomes the empty pak even when the diff is missing.
TEST(ApplyPackageDiff, TheTargetIsReadiedBeforeTheDiffIsOpened)
{
    MergeFixture fixture;
    const std::string missingDiff = fixture.folder.file("none.diff");
    struct Case
    {
        const char* name;
        std::string target;
        int result;
        bool isTargetEmptyPak;
    };
    const Case cases[] = {
        {"target folder missing", fixture.folder.file("no/such/game.pak"), pak::kMergeTargetFailed,
         false},
        {"target missing", fixture.writable + "launcher.pak", pak::kMergeDiffFailed, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pak::mergeDiffIntoPackage(c.target, missingDiff, fixture.writable), c.result);
        PakContents contents;
        EXPECT_EQ(readPakContents(c.target, contents), c.isTargetEmptyPak);
        EXPECT_TRUE(contents.empty());
    }
}

TEST(ApplyPackageDiff, ChecksTheExpectedDigestBeforeWritingAnything)
{
    TempFolder folder;
    folder.write("abc", toBytes("abc"));
    EXPECT_EQ(sha256Of(folder.file("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    MergeFixture fixture;
    const std::string actual = sha256Of(fixture.diff);
    std::string upper = actual;
    for (char& c : upper)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string wrong = actual;
    wrong[10] = wrong[10] == '0' ? '1' : '0';
    struct Case
    {
        const char* name;
        std::string digest;
        int result;
    };
    const Case cases[] = {
        {"one digit off", wrong, pak::kMergeDiffFailed},
        {"not hex", std::string(64, 'z'), pak::kMergeDiffFailed},
        {"too short", actual.substr(0, 63), pak::kMergeDiffFailed},
        {"right, upper case", upper, pak::kMergeDone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = fixture.writable + c.name + ".pak";
        testing::internal::CaptureStderr();
        EXPECT_EQ(pak::mergeDiffIntoPackage(target, fixture.diff, fixture.writable, c.digest),
                  c.result);
        // A refused digest is an error line naming the diff, whatever words it holds.
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("Engine2d: pak diff " +
                                                              fixture.diff + ": SHA-256 ") !=
                      std::string::npos,
                  c.result != pak::kMergeDone);
        // The missing target is made empty before the diff is looked at; nothing of a refused
        // diff reaches it.
        PakContents contents;
        ASSERT_TRUE(readPakContents(target, contents));
        EXPECT_EQ(contents.empty(), c.result != pak::kMergeDone);
        EXPECT_EQ(fixture.hasNewLooseFiles(), c.result == pak::kMergeDone);
    }

    // The same check through the merge function itself.
    PackageUpdate update(fixture.target);
    PackageDiff diff(fixture.diff);
    ASSERT_EQ(update.open(), pak::kResultOk);
    ASSERT_EQ(diff.open(), pak::kResultOk);
    EXPECT_EQ(applyPackageDiff(fixture.writable, update, diff, wrong), 0);
    EXPECT_FALSE(fixture.folder.exists("writable/game.pak.merging"));
}

TEST(ApplyPackageDiff, LooseNamesMustStayInsideTheFolder)
{
    struct Case
    {
        const char* name;
        bool isSafe;
    };
    const Case cases[] = {
        {"../victim.txt", false},
        {"a/../../victim.txt", false},
        {"..", false},
        {"a/..", false},
        {"/tmp/victim.txt", false},
        {"", false},
        {"dir/", false},
        {"a/b/c.txt", true},
        {"..hidden/x..y", true},
        {"./same/./place.txt", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pak::isSafeLooseName(c.name), c.isSafe);
        for (const bool isDeletion : {false, true})
        {
            TempFolder folder;
            folder.write("victim.txt", toBytes("outside"));
            const std::string writable = folder.file("writable/");
            folder.makeFolder("writable");
            ASSERT_TRUE(createEmptyPackage(folder.file("game.pak")));
            const std::vector<uint8_t> before = folder.read("game.pak");
            pak::PakWriter writer;
            writer.addFile("in.txt", toBytes("in"), false);
            if (isDeletion)
            {
                writer.addDeletion(c.name, false);
            }
            else
            {
                writer.addLooseFile(c.name, toBytes("escaped"), false);
            }
            ASSERT_TRUE(writer.writeTo(folder.file("update.diff")));

            const int result = pak::mergeDiffIntoPackage(folder.file("game.pak"),
                                                         folder.file("update.diff"), writable);
            EXPECT_EQ(result, c.isSafe ? pak::kMergeDone : pak::kMergeFailed);
            EXPECT_EQ(folder.read("victim.txt"), toBytes("outside"));
            if (!c.isSafe)
            {
                EXPECT_EQ(folder.read("game.pak"), before);
            }
            else if (!isDeletion)
            {
                EXPECT_EQ(folder.read(std::string("writable/") + c.name), toBytes("escaped"));
            }
        }
    }
}

TEST(ApplyPackageDiff, BadDiffsLeaveThePakAsItWas)
{
    const std::vector<uint8_t> text = repeated('t', 2000);
    uLongf packedLength = compressBound(static_cast<uLong>(text.size()));
    std::vector<uint8_t> packed(packedLength);
    compress(packed.data(), &packedLength, text.data(), static_cast<uLong>(text.size()));
    packed.resize(packedLength);
    const int32_t packedSize = static_cast<int32_t>(packed.size());

    struct Case
    {
        const char* name;
        std::vector<uint8_t> payload;
        int32_t storedSize;
        bool isCompressed;
        int32_t originalSize;
        int result;
    };
    const Case cases[] = {
        {"compressed payload that is not zlib", toBytes("garbage!"), 8, true, 100,
         pak::kMergeFailed},
        {"original size above the cap", packed, packedSize, true, 0x7FFFFFFF, pak::kMergeFailed},
        {"original size larger than the data", packed, packedSize, true, 2001, pak::kMergeFailed},
        {"original size smaller than the data", packed, packedSize, true, 1999, pak::kMergeFailed},
        {"payload past the end of the diff", toBytes("x"), 5000, false, 5000,
         pak::kMergeDiffFailed},
        {"stored size 0xFFFFFFFF", toBytes("x"), -1, false, 1, pak::kMergeDiffFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MergeFixture fixture;
        CraftedPak crafted;
        crafted.addEntry("good.txt", crafted.addPayload(toBytes("good")), 4);
        crafted.addEntry("bad.txt", crafted.addPayload(c.payload), c.storedSize, c.isCompressed,
                         c.originalSize);
        fixture.folder.write("update.diff", crafted.build());
        const std::vector<uint8_t> before = fixture.folder.read("writable/game.pak");

        EXPECT_EQ(pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable),
                  c.result);
        EXPECT_EQ(fixture.folder.read("writable/game.pak"), before);
        EXPECT_FALSE(fixture.folder.exists("writable/game.pak.merging"));
    }
}

// A diff or a target that does not open is reported once with its path and the cause, on
// standard error, and the merge result says which side failed.
TEST(ApplyPackageDiff, FilesThatDoNotOpenNameThePathAndTheCause)
{
    struct Case
    {
        const char* name;
        const char* diffContent; // null: no diff
        const char* targetContent; // null: the fixture's pak
        const char* reader;
        const char* cause;
        int result;
    };
    const Case cases[] = {
        {"missing diff", nullptr, nullptr, "pak diff", "not found", pak::kMergeDiffFailed},
        {"empty diff", "", nullptr, "pak diff", "empty file", pak::kMergeDiffFailed},
        {"diff that is no pak", "hello, not a pak at all", nullptr, "pak diff",
         "not a pak: it does not begin with the pak magic", pak::kMergeDiffFailed},
        {"target cut short", "", "PK", "pak", "cut short or its index is damaged",
         pak::kMergeTargetFailed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MergeFixture fixture;
        std::remove(fixture.diff.c_str());
        if (c.diffContent != nullptr)
        {
            fixture.folder.write("update.diff", toBytes(c.diffContent));
        }
        if (c.targetContent != nullptr)
        {
            fixture.folder.write("writable/game.pak", toBytes(c.targetContent));
        }
        const std::string path =
            std::string(c.reader) == "pak" ? fixture.target : fixture.diff;
        const std::string expected = std::string("Engine2d: ") + c.reader + ": cannot load \"" +
                                     path + "\": " + c.cause + "\n";
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            testing::internal::CaptureStderr();
            EXPECT_EQ(pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable),
                      c.result);
            // Once per path and cause: a retried merge adds no line.
            EXPECT_EQ(testing::internal::GetCapturedStderr(), attempt == 0 ? expected : "");
        }
    }
}

// The merge carries the target's entries over as stored, never inflating them: one whose bytes
// do not inflate is kept as it was, still found by the check a read makes, never dropped while
// the merge reports success.
TEST(ApplyPackageDiff, ATargetEntryThatDoesNotInflateIsCarriedOverAsItWas)
{
    MergeFixture fixture;
    CraftedPak crafted;
    crafted.addEntry("kept.txt", crafted.addPayload(toBytes("kept")), 4);
    crafted.addEntry("bad.z", crafted.addPayload(toBytes("not zlib")), 8, true, 100);
    fixture.folder.write("writable/game.pak", crafted.build());

    ASSERT_EQ(pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable),
              pak::kMergeDone);
    PackageRun merged(fixture.target);
    ASSERT_EQ(merged.open(), pak::kResultOk);
    ASSERT_EQ(merged.getIndex().count("bad.z"), 1u);
    EXPECT_EQ(merged.getIndex().at("bad.z").storedSize, 8);
    std::string damagedName;
    EXPECT_EQ(merged.checkCompressedEntries(damagedName), pak::kResultInflateFailed);
    EXPECT_EQ(damagedName, "bad.z");
    FileData data;
    EXPECT_EQ(merged.readFile("d.txt", data), pak::kResultOk);
    EXPECT_EQ(bytesOf(data), fixture.newContents["d.txt"]);
}

TEST(ApplyPackageDiff, AllocatedSizeBelowThePayloadDoesNotOverlapTheNextOne)
{
    TempFolder folder;
    ASSERT_TRUE(createEmptyPackage(folder.file("game.pak")));
    CraftedPak crafted;
    for (const char* name : {"p", "q"})
    {
        FileHeader entry;
        entry.isInPackage = true;
        entry.storedSize = name[0] == 'p' ? 3000 : 4000;
        entry.originalSize = entry.storedSize;
        entry.allocatedSize = 10;
        entry.offset = crafted.addPayload(repeated(name[0], static_cast<size_t>(entry.storedSize)));
        entry.name = name;
        crafted.addHeader(entry);
    }
    folder.write("update.diff", crafted.build());
    ASSERT_EQ(pak::mergeDiffIntoPackage(folder.file("game.pak"), folder.file("update.diff"),
                                        folder.getPath()),
              pak::kMergeDone);
    PakContents contents;
    ASSERT_TRUE(readPakContents(folder.file("game.pak"), contents));
    EXPECT_EQ(contents, (PakContents{{"p", repeated('p', 3000)}, {"q", repeated('q', 4000)}}));
}

// Stops the merge after each of its file-system steps in turn (the step and every later one
// fail, as if the process had died there). Whatever the step, the pak opens and holds either
// all of the old or all of the new contents, and a merge run again afterwards completes.
TEST(ApplyPackageDiff, StoppingAtAnyStepLeavesOldOrNewContents)
{
    FaultyFileSystem counter(-1);
    {
        MergeFixture fixture;
        ASSERT_EQ(
            pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable, "", counter),
            pak::kMergeDone);
    }
    const int stepCount = counter.getStepCount();
    ASSERT_GT(stepCount, 10);

    int stopsWithOld = 0;
    int stopsWithNew = 0;
    for (int allowed = 0; allowed < stepCount; ++allowed)
    {
        SCOPED_TRACE("steps allowed: " + std::to_string(allowed));
        MergeFixture fixture;
        FaultyFileSystem faulty(allowed);
        EXPECT_NE(
            pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable, "", faulty),
            pak::kMergeDone);

        PakContents contents;
        ASSERT_TRUE(readPakContents(fixture.target, contents));
        if (contents == fixture.oldContents)
        {
            ++stopsWithOld;
            EXPECT_TRUE(fixture.folder.exists("writable/old.txt"));
        }
        else
        {
            ASSERT_EQ(contents, fixture.newContents);
            ++stopsWithNew;
        }
        // A loose file is there whole or not at all.
        if (fixture.folder.exists("writable/x/y/z.txt"))
        {
            EXPECT_EQ(fixture.folder.read("writable/x/y/z.txt"), fixture.looseFile);
        }

        ASSERT_EQ(pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable),
                  pak::kMergeDone);
        ASSERT_TRUE(readPakContents(fixture.target, contents));
        EXPECT_EQ(contents, fixture.newContents);
        EXPECT_TRUE(fixture.hasNewLooseFiles());
        EXPECT_FALSE(fixture.folder.exists("writable/game.pak.merging"));
    }
    EXPECT_GT(stopsWithOld, 0);
    EXPECT_GT(stopsWithNew, 0);
}

TEST(ApplyPackageDiff, CreatingTheEmptyTargetIsAllOrNothing)
{
    for (int allowed = 0; allowed < 6; ++allowed)
    {
        SCOPED_TRACE(allowed);
        TempFolder folder;
        FaultyFileSystem faulty(allowed);
        const bool isCreated = createEmptyPackage(folder.file("game.pak"), faulty);
        // Stopped after the rename, the pak is there even though creating it reported failure.
        EXPECT_TRUE(!isCreated || folder.exists("game.pak"));
        if (folder.exists("game.pak"))
        {
            PakContents contents;
            EXPECT_TRUE(readPakContents(folder.file("game.pak"), contents));
            EXPECT_TRUE(contents.empty());
        }
    }
}

// One file-system step fails and the program lives on, at each step in turn. Whatever the
// step, the result and the log tell what the merge did: 6 only when the whole diff is in;
// 5 with the pak changed only when loose files are missing, which the log says; and the log
// calls the pak unchanged only when it is.
TEST(ApplyPackageDiff, AOneOffFaultAtAnyStepIsReportedAsItIs)
{
    FaultyFileSystem counter(-1);
    {
        MergeFixture fixture;
        ASSERT_EQ(
            pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable, "", counter),
            pak::kMergeDone);
    }
    for (int allowed = 0; allowed < counter.getStepCount(); ++allowed)
    {
        SCOPED_TRACE("failing step: " + std::to_string(allowed + 1));
        MergeFixture fixture;
        FaultyFileSystem faulty(allowed, FaultyFileSystem::Fault::kOneOff);
        testing::internal::CaptureStdout();
        const int result =
            pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable, "", faulty);
        const std::string log = testing::internal::GetCapturedStdout();

        PakContents contents;
        ASSERT_TRUE(readPakContents(fixture.target, contents));
        const bool isNew = contents == fixture.newContents;
        ASSERT_TRUE(isNew || contents == fixture.oldContents);
        if (log.find("unchanged") != std::string::npos)
        {
            EXPECT_FALSE(isNew) << log;
        }
        if (result == pak::kMergeDone)
        {
            EXPECT_TRUE(isNew && fixture.hasNewLooseFiles()) << log;
        }
        else if (isNew)
        {
            EXPECT_EQ(result, pak::kMergeFailed) << log;
            EXPECT_NE(log.find("not all its loose files"), std::string::npos) << log;
        }
    }
}

// The pak's folder cannot be synced at all, so the merged pak is in place without being known
// to be durable. The merge reports the diff as in (2: a script must not apply it again),
// still writes the loose files, and logs what happened.
TEST(ApplyPackageDiff, AnUnsyncableFolderReportsTheMergeInButUnconfirmed)
{
    class UnsyncableFolder : public FaultyFileSystem
    {
    public:
        explicit UnsyncableFolder(const std::string& folder)
            : FaultyFileSystem(-1), m_folder(folder)
        {
        }

        bool syncDirectory(const std::string& path) override
        {
            return path != m_folder && FaultyFileSystem::syncDirectory(path);
        }

    private:
        std::string m_folder;
    };

    MergeFixture fixture;
    UnsyncableFolder fileSystem(engine2d::getParentFolder(fixture.target));
    testing::internal::CaptureStdout();
    const int result =
        pak::mergeDiffIntoPackage(fixture.target, fixture.diff, fixture.writable, "", fileSystem);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, pak::kMergeCloseTargetFailed);
    PakContents contents;
    ASSERT_TRUE(readPakContents(fixture.target, contents));
    EXPECT_EQ(contents, fixture.newContents);
    EXPECT_TRUE(fixture.hasNewLooseFiles());
    EXPECT_NE(log.find("is in place"), std::string::npos) << log;
    EXPECT_EQ(log.find("unchanged"), std::string::npos) << log;
}

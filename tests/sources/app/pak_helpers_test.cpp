/*
 * Runs the opening, seeding and merging of pak files against a temporary folder that holds a
 * bundle and a writable part. The fixture puts a launcher pak and a game pak into the bundle; a
 * test then adds writable paks, a seed in bundle/shadow.dat or a diff, and calls openLauncherPak,
 * openGamePak or mergeDataPak. Results are checked twice over: by the bytes left on disk and by
 * what a read through the file utilities returns. Mounted paks stay mounted between calls, so a
 * test that plays a second start calls unmountPackages before it opens the launcher pak again.
 */
#include "app/pak_helpers.h"

#include "app/FileOctetsStream.h"
#include "core/support/byte_order.h"
#include "package/pak_format.h"

#include "sources/app/AppFixture.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace
{

class PakHelpersTest : public app_test::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // No bundle/shadow.dat is written here: a test that wants the game pak seeded writes its
        // own, and without one openLauncherPak leaves writable/game.pak absent.
        writePak("bundle/launcher_app.pak", {{"launcher/start.lua", "bundle launcher"}});
        writePak("bundle/game_app.pak", {{"game/main.lua", "bundle game"}});
    }
};

TEST_F(PakHelpersTest, LauncherPaksPromoteTheDownloadAndSeedTheGamePak)
{
    // The two downloads differ in content, so the read below tells whether the new one replaced
    // the old or was merely deleted.
    writePak("writable/launcher.pak", {{"launcher/start.lua", "old download"}});
    writePak("writable/launcher.pak.new", {{"launcher/start.lua", "new download"}});
    // The seed need not be a pak for this start to succeed: it is copied byte for byte and not
    // opened on the way.
    writeText("bundle/shadow.dat", "seed bytes\0\1\2");

    EXPECT_TRUE(openLauncherPak());
    EXPECT_FALSE(m_folder.exists("writable/launcher.pak.new"));
    EXPECT_EQ(readThroughFileUtils("launcher/start.lua"), "new download");
    EXPECT_EQ(m_folder.read("writable/game.pak"), m_folder.read("bundle/shadow.dat"));
    // The .part name belongs to a copy under way; once the seed is complete nothing may be left
    // under it.
    EXPECT_FALSE(m_folder.exists("writable/game.pak.part"));

    // A later start keeps the writable game pak as it is.
    writePak("writable/game.pak", {{"game/main.lua", "updated"}});
    // A real pak has to replace the seeded text first. The text does not open as a pak, so the
    // second start would move it aside instead of keeping it.
    const std::vector<uint8_t> updated = m_folder.read("writable/game.pak");
    m_fileUtils->unmountPackages();
    EXPECT_TRUE(openLauncherPak());
    EXPECT_EQ(m_folder.read("writable/game.pak"), updated);
}

// Every writable game pak that does not open, however it is damaged, is kept aside under a
// free name and seeded again in one start, so the next update lands in a pak that reads.
TEST_F(PakHelpersTest, ADamagedGamePakIsMovedAsideAndSeededAgain)
{
    // The seed is a real pak here, because the last lines of the test open it and read an entry.
    writePak("bundle/shadow.dat", {{"game/main.lua", "seeded"}});
    writePak("good.pak", {{"a.lua", "first"}, {"b.lua", "second"}});
    const std::vector<uint8_t> good = m_folder.read("good.pak");
    // Writes the true size into the length field at offset 4 of its own copy of the bytes. A cut
    // pak would otherwise be refused for its length, and the check of the index would not be
    // reached.
    const auto withLength = [](std::vector<uint8_t> bytes)
    {
        engine2d::writeBigEndian(bytes.data() + 4, static_cast<uint32_t>(bytes.size()), 4);
        return bytes;
    };
    std::vector<uint8_t> indexPastEnd = good;
    // Offset 12 holds the index offset as a big-endian 32-bit number; 5000 lies far beyond the end
    // of this small pak.
    engine2d::writeBigEndian(indexPastEnd.data() + 12, 5000, 4);
    std::vector<uint8_t> longer = good;
    // One byte more than the length field states, with the rest of the pak unchanged.
    longer.push_back(0);
    // The first entry's sizes grown by 3, so its payload runs over the next one.
    std::vector<uint8_t> entryGrown = good;
    // The index offset leads to the index, and the first entry starts 4 bytes into it. Its three
    // 32-bit sizes follow a single byte, hence the field offsets 1, 5 and 9.
    const uint32_t firstEntry = engine2d::readBigEndian32(good.data() + 12) + 4;
    for (const uint32_t field : {1u, 5u, 9u})
    {
        // Sizes are read from the untouched pak and written to the copy. They grow by the same 3,
        // so they do not contradict each other and the overrun into the second payload is what
        // remains to be found.
        const uint32_t size = engine2d::readBigEndian32(good.data() + firstEntry + field);
        engine2d::writeBigEndian(entryGrown.data() + firstEntry + field, size + 3, 4);
    }

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"not a pak", toBytes("this is no pak")},
        {"zero length", {}},
        {"cut inside the magic", {good.begin(), good.begin() + 2}},
        {"cut inside the header", {good.begin(), good.begin() + 10}},
        {"length differs from the file", longer},
        {"index offset past the end", indexPastEnd},
        {"cut inside the index", withLength({good.begin(), good.end() - 3})},
        {"an entry's size damaged", entryGrown},
    };
    // The folder is not emptied between cases, so the damaged paks pile up and the position in the
    // table decides the name: case 0 goes to game.pak.damaged, case 1 to game.pak.damaged.1 and
    // case 7 to game.pak.damaged.7. A new case in the middle needs no change here.
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Overwrites the pak seeded by the case before. The empty file of the zero length case
        // counts as damaged, not as absent: it too is moved aside.
        m_folder.write("writable/game.pak", c.bytes);
        m_fileUtils->unmountPackages();
        EXPECT_TRUE(openLauncherPak());
        EXPECT_EQ(m_folder.read("writable/game.pak"), m_folder.read("bundle/shadow.dat"));
        const std::string aside =
            "writable/game.pak.damaged" + (i == 0 ? "" : "." + std::to_string(i));
        ASSERT_TRUE(m_folder.exists(aside)) << "earlier ones are kept, never overwritten";
        // The moved pak keeps its damaged bytes unchanged.
        EXPECT_EQ(m_folder.read(aside), c.bytes);
    }
    // Equal bytes alone do not show that the seed is usable, so the pak seeded by the last case is
    // opened and read too.
    openGamePak();
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), "seeded");
}

// A compressed entry whose bytes do not inflate leaves the index whole, so the pak opens and is
// kept; the read that finds it notes the damage, and the next start moves the pak aside and
// seeds it again as for a pak that does not open. Damage in the bundle's pak is not noted.
TEST_F(PakHelpersTest, AnEntryThatDoesNotInflateMovesTheGamePakAsideAtTheNextStart)
{
    // Long enough to be stored compressed, so the check of a noted pak inflates it.
    const std::string seeded(64, 's');
    writePak("bundle/shadow.dat", {{"game/main.lua", seeded}}, true);
    const auto writeDamaged = [this](const std::string& name, const std::string& entry)
    {
        writePak(name, {{entry, std::string(64, 'x')}}, true);
        std::vector<uint8_t> bytes = m_folder.read(name);
        // Payloads begin right after the header, so this offset is the first byte of the
        // compressed data. Flipping its bits turns a usual zlib 0x78 into 0x87, whose low four
        // bits no longer name deflate; header and index stay as they were.
        bytes[pak::kHeaderBytes] ^= 0xFF; // the zlib header of the only payload
        m_folder.write(name, bytes);
        return bytes;
    };
    const std::vector<uint8_t> damaged = writeDamaged("writable/game.pak", "game/main.lua");
    // The entry has a name that the writable pak lacks, so reading it must reach the bundle's pak.
    writeDamaged("bundle/game_app.pak", "game/bundle_only.lua");
    const std::string note = "writable/game.pak.damaged-entries";

    ASSERT_TRUE(openLauncherPak());
    // The start succeeds and leaves the pak in place, because opening it does not inflate the
    // entry.
    EXPECT_EQ(m_folder.read("writable/game.pak"), damaged);
    openGamePak();
    {
        LogLines log;
        // The bundle's entry is read before the writable one. In the other order the note would
        // already exist and its absence could not be checked.
        EXPECT_EQ(readThroughFileUtils("game/bundle_only.lua"), "<null>");
        EXPECT_FALSE(m_folder.exists(note)) << "the bundle's pak is not seeded again";
        EXPECT_EQ(readThroughFileUtils("game/main.lua"), "<null>");
        EXPECT_TRUE(log.contains("entry game/main.lua is damaged: its")) << log.text();
    }
    // The note holds the entry's name followed by a newline.
    EXPECT_EQ(readText(note), "game/main.lua\n");

    m_fileUtils->unmountPackages();
    // The note is acted on by openLauncherPak, before the game paks are opened: the pak goes
    // aside, the seed takes its place and the note is removed, so the fresh pak is not suspected
    // again.
    ASSERT_TRUE(openLauncherPak());
    EXPECT_EQ(m_folder.read("writable/game.pak"), m_folder.read("bundle/shadow.dat"));
    EXPECT_EQ(m_folder.read("writable/game.pak.damaged"), damaged);
    EXPECT_FALSE(m_folder.exists(note));
    openGamePak();
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), seeded);

    // A note over a pak whose entries all inflate (a merge replaced the damaged one) goes, and
    // the pak stays.
    writeText(note, "game/main.lua\n");
    m_fileUtils->unmountPackages();
    ASSERT_TRUE(openLauncherPak());
    EXPECT_EQ(m_folder.read("writable/game.pak"), m_folder.read("bundle/shadow.dat"));
    EXPECT_FALSE(m_folder.exists(note));
    // The name .damaged is taken by the pak moved earlier, so .damaged.1 would be the next free
    // one. Its absence shows that nothing was moved this time.
    EXPECT_FALSE(m_folder.exists("writable/game.pak.damaged.1"));
}

TEST_F(PakHelpersTest, LauncherPaksWithoutAShadowFileStillMount)
{
    // A missing seed is no failure, unlike a seed that is there but cannot be copied: the call
    // returns true and the launcher pak is mounted.
    EXPECT_TRUE(openLauncherPak());
    EXPECT_FALSE(m_folder.exists("writable/game.pak"));
    EXPECT_TRUE(m_fileUtils->isFileInPak("launcher/start.lua"));
}

TEST_F(PakHelpersTest, AFailedSeedMountsNothingAndLeavesNoPartialPak)
{
    writeText("bundle/shadow.dat", "seed");
    // The folder missing/ does not exist, so the copy cannot create its target. The start must not
    // create that folder either.
    m_fileUtils->setWritablePath(m_folder.file("missing/").c_str());
    EXPECT_FALSE(openLauncherPak());
    // The bundle's launcher pak is intact, yet a failed seed keeps it from being mounted.
    EXPECT_FALSE(m_fileUtils->isFileInPak("launcher/start.lua"));
    EXPECT_FALSE(m_folder.exists("missing"));
    // The failure text names target and source in full and ends with the system's reason, which
    // here is about the target, since the seed file exists.
    EXPECT_EQ(app::getSeedingFailure(), "cannot seed " + m_folder.file("missing/game.pak") +
                                            " from " + m_folder.file("bundle/shadow.dat") +
                                            ": No such file or directory");

    m_fileUtils->setWritablePath(writablePath().c_str());
    EXPECT_TRUE(openLauncherPak());
    EXPECT_EQ(app::getSeedingFailure(), "") << "a start that seeds forgets the earlier failure";
}

TEST_F(PakHelpersTest, GamePaksReplaceTheLauncherPaks)
{
    // The bundle's game pak has an entry of the same name, so the read below also shows that the
    // writable pak wins over the bundle's.
    writePak("writable/game.pak", {{"game/main.lua", "writable game"}});
    ASSERT_TRUE(openLauncherPak());
    openGamePak();
    EXPECT_FALSE(m_fileUtils->isFileInPak("launcher/start.lua"));
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), "writable game");
}

// A bundle without its own paks reads loose files: the paks of another game that lie in the
// folder the program was started from are never mounted, nor is its seed copied.
TEST_F(PakHelpersTest, BundlePaksAreNeverTakenFromTheCurrentFolder)
{
    // With these two gone, a pak found under the same name could come from the current folder
    // alone.
    std::filesystem::remove(m_folder.file("bundle/game_app.pak"));
    std::filesystem::remove(m_folder.file("bundle/launcher_app.pak"));
    m_folder.makeFolder("elsewhere");
    writePak("elsewhere/game_app.pak", {{"game/main.lua", "another game"}});
    writePak("elsewhere/launcher_app.pak", {{"launcher/start.lua", "another launcher"}});
    writePak("elsewhere/shadow.dat", {{"game/main.lua", "another seed"}});
    writeText("bundle/game/main.lua", "loose game");
    std::error_code error;
    // The current folder belongs to the whole process, so it is remembered here and put back
    // before the final checks.
    const std::filesystem::path started = std::filesystem::current_path(error);
    std::filesystem::current_path(m_folder.file("elsewhere"), error);
    // Without the change of folder the checks below would pass without having tested anything.
    ASSERT_FALSE(error);

    // Having neither a launcher pak nor a seed in the bundle still counts as success.
    EXPECT_TRUE(openLauncherPak());
    EXPECT_FALSE(m_fileUtils->isFileInPak("launcher/start.lua"));
    openGamePak();
    // The outcomes are kept in locals while the other folder is current and compared after the way
    // back.
    const std::string read = readThroughFileUtils("game/main.lua");
    const bool isSeeded = m_folder.exists("writable/game.pak");
    std::filesystem::current_path(started, error);
    EXPECT_EQ(read, "loose game");
    EXPECT_FALSE(isSeeded);
}
// A bundle pak that is there but does not open is reported in the one line of a load failure,
// with the cause in words; its files are then read from the disk.
TEST_F(PakHelpersTest, ABundlePakThatDoesNotOpenIsNamedInOneLineWithTheCause)
{
    const std::string good = readText("bundle/game_app.pak");
    std::string indexPastEnd = good;
    // Overwrites the index offset at byte 12. The file's length is untouched, so the message below
    // can quote the good pak's size.
    engine2d::writeBigEndian(reinterpret_cast<unsigned char*>(&indexPastEnd[12]), 5000, 4);
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string cause;
    };
    const Case cases[] = {
        {"not a pak", "this is no pak", "not a pak: it does not begin with the pak magic"},
        {"index past the end", indexPastEnd,
         "its index is damaged: the index offset 5000 does not fit the length " +
             std::to_string(good.size())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeText("bundle/game_app.pak", c.bytes);
        // The loose file has the name of the pak's entry but other content, so the read shows
        // which of the two was used.
        writeText("bundle/game/main.lua", "loose game");
        m_fileUtils->unmountPackages();
        testing::internal::CaptureStderr();
        openGamePak();
        // The whole captured text is compared, so a second line or a repeated report fails the
        // case as well. The capture starts just before the open to leave out earlier output.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Engine2d: bundle pak: cannot load \"" + m_folder.file("bundle/game_app.pak") +
                      "\": " + c.cause + "; its files are read from the disk instead\n");
        EXPECT_EQ(readThroughFileUtils("game/main.lua"), "loose game");
    }
}

TEST_F(PakHelpersTest, MergeDataPakReportsEachOutcome)
{
    pak::PakWriter diff;
    // An entry added with addFile ends up inside the target pak, while a loose file is written to
    // the folder the target lies in.
    diff.addFile("game/main.lua", toBytes("merged"), true);
    diff.addLooseFile("notes/readme.txt", toBytes("loose"), false);
    ASSERT_TRUE(diff.writeTo(m_folder.file("update.diff")));
    pak::PakWriter unsafe;
    // Relative to the writable folder this name leads one level up, to escape.txt in the test's
    // root folder, which is where it is looked for afterwards.
    unsafe.addLooseFile("../escape.txt", toBytes("outside"), false);
    ASSERT_TRUE(unsafe.writeTo(m_folder.file("unsafe.diff")));
    const std::string target = writablePath() + "game.pak";
    const std::string diffPath = m_folder.file("update.diff");

    struct Case
    {
        const char* name;
        std::string target;
        std::string diff;
        std::string digest;
        int code;
    };
    // With target and diff both unusable the code is 1, not 3, so the target's failure takes
    // precedence. The merge that succeeds comes last, because the checks after the loop read its
    // pak and its loose file.
    const Case cases[] = {
        {"missing diff", target, m_folder.file("none.diff"), "", 3},
        {"digest differs", target, diffPath, std::string(64, '0'), 3},
        {"target cannot be created", m_folder.file("no/such/game.pak"), diffPath, "", 1},
        {"neither target nor diff", m_folder.file("no/such/game.pak"), m_folder.file("none.diff"),
         "", 1},
        {"unsafe loose name", target, m_folder.file("unsafe.diff"), "", 5},
        {"missing target is created", target, diffPath, "", 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mergeDataPak(c.target, c.diff, c.digest), c.code);
    }
    EXPECT_FALSE(m_folder.exists("escape.txt"));
    EXPECT_EQ(readText("writable/notes/readme.txt"), "loose");
    // Mounts the merged pak alone, so the text can come from no bundle pak.
    m_fileUtils->mountPackages(nullptr, target.c_str());
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), "merged");
}

// A loose file over the writable folder's own state would replace it while the merge reports
// success: the merge refuses the diff before writing anything.
TEST_F(PakHelpersTest, MergeDataPakRefusesLooseFilesOverTheWritableFoldersState)
{
    writePak("writable/game.pak", {{"game/main.lua", "game"}});
    writePak("writable/launcher.pak", {{"launcher/start.lua", "launcher"}});
    writeText("writable/instance.lock", "lock");
    writeText("writable/kit_settings.json", "{}");
    writeText("writable/platformkit-pending-orders.json", "[]");
    const char* const files[] = {"game.pak", "launcher.pak", "instance.lock",
                                 "kit_settings.json", "platformkit-pending-orders.json"};
    // The bytes before the merges. Comparing them after each refused diff shows that neither the
    // loose file nor the diff's pak entry was applied.
    std::vector<std::vector<uint8_t>> before;
    for (const char* file : files)
    {
        before.push_back(m_folder.read(std::string("writable/") + file));
    }

    struct Case
    {
        const char* target;
        const char* looseName;
    };
    // The names are protected whichever pak is the target, and ./game.pak counts as game.pak. The
    // last names of the two target groups, .damaged-entries and .merging, have no file here and
    // are refused all the same.
    const Case cases[] = {
        {"game.pak", "game.pak"},
        {"other.pak", "game.pak"},
        {"other.pak", "./game.pak"},
        {"other.pak", "instance.lock"},
        {"other.pak", "kit_settings.json"},
        {"other.pak", "platformkit-pending-orders.json"},
        {"other.pak", "game.pak.damaged-entries"},
        {"launcher.pak", "launcher.pak"},
        {"launcher.pak", "launcher.pak.merging"},
    };
    for (const Case& c : cases)
    {
        // Deleting such a file would lose the state just as overwriting it would, so both forms of
        // the diff must be refused.
        for (const bool isDeletion : {false, true})
        {
            SCOPED_TRACE(std::string(c.target) + " with loose " + c.looseName +
                         (isDeletion ? " deleted" : " written"));
            pak::PakWriter diff;
            // A harmless entry goes along, so a merge that began before the refusal would show as
            // a changed game.pak or launcher.pak.
            diff.addFile("game/main.lua", toBytes("merged"), false);
            if (isDeletion)
            {
                diff.addDeletion(c.looseName, false);
            }
            else
            {
                diff.addLooseFile(c.looseName, toBytes("overwritten"), false);
            }
            ASSERT_TRUE(diff.writeTo(m_folder.file("update.diff")));
            // The same code as for a loose name that leaves the folder.
            EXPECT_EQ(mergeDataPak(writablePath() + c.target, m_folder.file("update.diff")), 5);
            for (size_t i = 0; i < std::size(files); ++i)
            {
                EXPECT_EQ(m_folder.read(std::string("writable/") + files[i]), before[i])
                    << files[i];
            }
        }
    }
    pak::PakWriter allowed;
    // This name has to stay allowed: it is the download that openLauncherPak promotes to
    // launcher.pak at the next start.
    allowed.addLooseFile("launcher.pak.new", toBytes("download"), false);
    ASSERT_TRUE(allowed.writeTo(m_folder.file("update.diff")));
    EXPECT_EQ(mergeDataPak(writablePath() + "game.pak", m_folder.file("update.diff")), 6);
    EXPECT_EQ(readText("writable/launcher.pak.new"), "download");
}

TEST_F(PakHelpersTest, MergingTheMountedGamePakShowsTheMergedEntriesAtOnce)
{
    // The explicit length 2 keeps the string from ending at its leading zero byte. Read as a
    // big-endian 16-bit number the two bytes give 1; the diff's {0, 2} gives 2.
    writePak("writable/game.pak",
             {{"game/main.lua", "before"}, {"cfg/auto/items", std::string("\0\1", 2)}});
    openGamePak();
    // Made before the merge and read after it, to show that replacing the mounted pak does not
    // change a table already handed out.
    FileOctetsStream earlier("items", 0);
    pak::PakWriter diff;
    diff.addFile("game/main.lua", toBytes("after the merge"), false);
    diff.addFile("cfg/auto/items", {0, 2}, false);
    ASSERT_TRUE(diff.writeTo(m_folder.file("update.diff")));

    EXPECT_EQ(mergeDataPak(writablePath() + "game.pak", m_folder.file("update.diff")), 6);
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), "after the merge");
    EXPECT_EQ(FileOctetsStream("items", 0).unmarshal_int16(), 2);
    EXPECT_EQ(earlier.unmarshal_int16(), 1) << "a stream made before reads the old table";
    // Showing the merged pak again must not bring back the launcher paks that openGamePak
    // replaced.
    EXPECT_EQ(readThroughFileUtils("launcher/start.lua"), "<null>");

    // A merge into a pak that is not mounted leaves the mounted ones alone.
    EXPECT_EQ(mergeDataPak(m_folder.file("other.pak"), m_folder.file("update.diff")), 6);
    EXPECT_EQ(readThroughFileUtils("game/main.lua"), "after the merge");
}

} // namespace

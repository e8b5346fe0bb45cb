#include "extension/assets_manager/update_archive.h"

#include "extension/assets_manager/AssetsManager.h"
#include "lib/engine2d/extension/assets_manager/zip_fixture.h"
#include "support/ChildProcess.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"
#include "support/zip_writers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <csignal>
#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine2d::extension::AssetsManager;
using engine2d::extension::kUpdateCommittedFolder;
using engine2d::extension::kUpdateReplacedFolder;
using engine2d::extension::kUpdateStagingFolder;
using engine2d::extension::unpackUpdateArchive;
using engine2d::test::makeZip;
using engine2d::test::spoil;
using engine2d::test::ZipEntry;

namespace
{

namespace fs = std::filesystem;

bool unpack(const std::string& archive, const TempFolder& folder, std::string& error,
            engine2d::ReplacingFileSystem& fileSystem = engine2d::ReplacingFileSystem::standard())
{
    return unpackUpdateArchive(reinterpret_cast<const unsigned char*>(archive.data()),
                               archive.size(), folder.file("storage/"), error, fileSystem);
}

// Every file below the folder, relative, sorted.
std::vector<std::string> listFiles(const std::string& root)
{
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(root))
    {
        names.push_back(fs::relative(item.path(), root).string() +
                        (item.is_directory() ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The files below the folder with their contents, leaving out the staging folder and the
// replaced old files that a stopped or failed run left for the next one to clear.
std::map<std::string, std::string> readFiles(const std::string& root)
{
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(root))
    {
        const std::string name = fs::relative(item.path(), root).string();
        if (item.is_directory() || name.rfind(kUpdateStagingFolder, 0) == 0 ||
            name.rfind(kUpdateReplacedFolder, 0) == 0 ||
            name == AssetsManager::kStorageLockFileName)
        {
            continue;
        }
        std::ifstream file(item.path(), std::ios::binary);
        files[name].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return files;
}

std::string text(const TempFolder& folder, const std::string& name)
{
    const auto bytes = folder.read(name);
    return std::string(bytes.begin(), bytes.end());
}

// An update over the fixture's one old file: it replaces that file and adds a folder and two
// files.
struct SwitchFixture
{
    std::string archive = makeZip({{"res/", ""},
                                   {"res/old.txt", "new"},
                                   {"res/ui/", ""},
                                   {"res/ui/a.png", "png"},
                                   {"top.txt", "t"}});
    std::map<std::string, std::string> oldFiles = {{"res/old.txt", "old"}};
    std::map<std::string, std::string> newFiles = {
        {"res/old.txt", "new"}, {"res/ui/a.png", "png"}, {"top.txt", "t"}};
};

class UpdateArchiveTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.makeFolder("storage");
        folder.makeFolder("storage/res");
        folder.write("storage/res/old.txt", toBytes("old"));
    }

    TempFolder folder;
};

TEST_F(UpdateArchiveTest, UnpacksFoldersAndFilesOverTheOldOnes)
{
    const std::string archive = makeZip({{"res/", ""},
                                         {"res/old.txt", "new"},
                                         {"res/ui/", ""},
                                         {"res/ui/a.png", std::string("\0png", 4)},
                                         {"top.txt", "t"}});
    std::string error;
    ASSERT_TRUE(unpack(archive, folder, error)) << error;
    EXPECT_EQ(text(folder, "storage/res/old.txt"), "new");
    EXPECT_EQ(text(folder, "storage/res/ui/a.png"), std::string("\0png", 4));
    EXPECT_EQ(
        listFiles(folder.file("storage/")),
        (std::vector<std::string>{"res/", "res/old.txt", "res/ui/", "res/ui/a.png", "top.txt"}));
}

// An archive as Python's zipfile writes it, one entry per file and none for a folder, as many
// zip writers do.
std::string writeZipWithPython(const TempFolder& folder, const std::vector<std::string>& names)
{
    const std::string path = folder.file("python.zip");
    std::vector<std::string> arguments = {"-c",
                                          "import sys, zipfile\n"
                                          "with zipfile.ZipFile(sys.argv[1], 'w', "
                                          "zipfile.ZIP_DEFLATED) as archive:\n"
                                          "    for name in sys.argv[2:]:\n"
                                          "        archive.writestr(name, name.upper())\n",
                                          path};
    arguments.insert(arguments.end(), names.begin(), names.end());
    ChildProcess python;
    if (!python.start(TEST_PYTHON, arguments) || python.wait(std::chrono::seconds(20)) != 0)
    {
        return "";
    }
    const std::vector<uint8_t> bytes = folder.read("python.zip");
    std::filesystem::remove(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(UpdateArchiveTest, ArchivesWithoutFolderEntriesMakeTheFoldersTheirFilesNeed)
{
    const std::string archive =
        writeZipWithPython(folder, {"res/ui/deep/a.png", "res/old.txt", "top/b.txt", "c.txt"});
    ASSERT_FALSE(archive.empty());
    std::string error;
    ASSERT_TRUE(unpack(archive, folder, error)) << error;
    EXPECT_EQ(listFiles(folder.file("storage/")),
              (std::vector<std::string>{"c.txt", "res/", "res/old.txt", "res/ui/", "res/ui/deep/",
                                        "res/ui/deep/a.png", "top/", "top/b.txt"}));
    EXPECT_EQ(text(folder, "storage/res/ui/deep/a.png"), "RES/UI/DEEP/A.PNG");
    EXPECT_EQ(text(folder, "storage/res/old.txt"), "RES/OLD.TXT");

    // A name that climbs out of the storage folder is still refused, with nothing written.
    const std::string climbing = writeZipWithPython(folder, {"res/new.txt", "res/../../evil.txt"});
    ASSERT_FALSE(climbing.empty());
    EXPECT_FALSE(unpack(climbing, folder, error));
    EXPECT_NE(error.find("would lead outside the storage folder"), std::string::npos) << error;
    EXPECT_FALSE(folder.exists("storage/res/new.txt"));
    EXPECT_FALSE(folder.exists("evil.txt"));
}

// Archives as zip programs write them unpack byte for byte: sizes in the zip64 extra field,
// streamed members, names that begin with "./" (unpacked as the names they stand for), a name
// of more than 255 bytes.
TEST_F(UpdateArchiveTest, UnpacksArchivesAsZipProgramsWriteThem)
{
    const std::string deepName = "res/" + std::string(100, 'x') + "/" + std::string(100, 'y') +
                                 "/" + std::string(90, 'z') + ".txt";
    std::string binary;
    for (int i = 0; i < 5000; ++i)
    {
        binary += static_cast<char>((i * 7919) % 251);
    }
    const std::vector<ZipInput> inputs = {{"res/old.txt", "new"},
                                          {"res/ui/a.png", binary},
                                          {"top.txt", compressibleText(20000)},
                                          {deepName, "deep"}};
    const ZipWriter writers[] = {ZipWriter::kInfoZip,         ZipWriter::kInfoZipZip64,
                                 ZipWriter::kInfoZipStreamed, ZipWriter::kPython,
                                 ZipWriter::kPythonZip64,     ZipWriter::kBsdtar};
    for (const ZipWriter writer : writers)
    {
        SCOPED_TRACE(describeZipWriter(writer));
        fs::remove_all(folder.file("storage/"));
        folder.makeFolder("storage");
        const std::string archive = writeZipWith(writer, inputs);
        ASSERT_FALSE(archive.empty());
        std::string error;
        if (!unpack(archive, folder, error))
        {
            ADD_FAILURE() << error;
            continue;
        }
        std::map<std::string, std::string> expected;
        for (const ZipInput& input : inputs)
        {
            expected[input.name] = input.content;
        }
        EXPECT_EQ(readFiles(folder.file("storage/")), expected);
    }
}

// A name that leads outside is refused however it begins, and a method or an encryption that
// is not read is refused by name, with nothing written.
TEST_F(UpdateArchiveTest, RefusesWhatItCannotUnpackSayingWhy)
{
    const std::vector<ZipInput> inputs = {{"res/old.txt", compressibleText(20000)}};
    const std::string deflated = writeZipWith(ZipWriter::kPython, inputs);
    struct Case
    {
        const char* name;
        std::string archive;
        const char* reason;
    };
    const Case cases[] = {
        {"parent after ./", makeZip({{"./../evil.txt", "x"}}), "would lead outside"},
        {"absolute after ./", makeZip({{".//tmp/evil.txt", "x"}}), "would lead outside"},
        {"a file for the storage folder", makeZip({{".", "x"}}), "would lead outside"},
        {"bzip2", writeZipWith(ZipWriter::kInfoZipBzip2, inputs), "compressed with bzip2"},
        {"Deflate64", withCompressionMethod(deflated, 9), "compressed with Deflate64"},
        {"a password", writeZipWith(ZipWriter::kInfoZipEncrypted, inputs), "is encrypted"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(unpack(c.archive, folder, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(listFiles(folder.file("storage/")),
                  (std::vector<std::string>{"res/", "res/old.txt"}));
        EXPECT_EQ(text(folder, "storage/res/old.txt"), "old");
    }
}

TEST_F(UpdateArchiveTest, RefusesBadArchivesWithNothingWritten)
{
    const std::string good = makeZip({{"res/", ""}, {"res/old.txt", "replaced"}}, true);
    struct Case
    {
        const char* name;
        std::string archive;
    };
    const Case cases[] = {
        {"parent folder", makeZip({{"../evil.txt", "x"}})},
        {"parent folder inside", makeZip({{"res/", ""}, {"res/../../evil.txt", "x"}})},
        {"absolute", makeZip({{"/tmp/evil.txt", "x"}})},
        {"backslashes", makeZip({{"res\\..\\..\\evil.txt", "x"}})},
        {"a file and a folder of one name", makeZip({{"res/x", "1"}, {"res/x/y", "2"}})},
        {"a folder and a file of one name", makeZip({{"res/x/y", "1"}, {"res/x", "2"}})},
        {"name too long", makeZip({{std::string(600, 'n'), "x"}})},
        {"the updater's own folder",
         makeZip({{".engine2d-unpacked/", ""}, {".engine2d-unpacked/x", "x"}})},
        {"the replaced files' folder", makeZip({{".engine2d-replaced/", ""}})},
        {"a file over a folder", makeZip({{"res", "x"}})},
        {"a folder over a file", makeZip({{"res/", ""}, {"res/old.txt/", ""}})},
        {"corrupt last entry", spoil(good, "replaced")},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no zip", "just text"},
        {"empty", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(unpack(c.archive, folder, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(listFiles(folder.file("storage/")),
                  (std::vector<std::string>{"res/", "res/old.txt"}));
        EXPECT_EQ(text(folder, "storage/res/old.txt"), "old");
    }
    EXPECT_FALSE(fs::exists(folder.file("evil.txt")));
}

TEST_F(UpdateArchiveTest, KillDuringTheUnpackLeavesTheOldFilesAndTheNextRunSucceeds)
{
    // Large enough that the child is still unpacking when it is killed.
    std::vector<ZipEntry> entries = {{"res/", ""}, {"res/old.txt", "new"}};
    std::string block;
    for (int i = 0; i < 2 * 1024 * 1024; ++i)
    {
        block += static_cast<char>((static_cast<unsigned>(i) * 7919u) % 251u);
    }
    for (int i = 0; i < 8; ++i)
    {
        entries.push_back({"res/big" + std::to_string(i) + ".bin", block});
    }
    const std::string archive = makeZip(entries);
    const std::string staging = folder.file("storage/") + kUpdateStagingFolder;

    // A child unpacks and is killed once its first large file is being staged. On a busy
    // machine the child may finish first; the old files are then put back and it runs again.
    bool wasKilled = false;
    for (int attempt = 0; attempt < 3 && !wasKilled; ++attempt)
    {
        fs::remove_all(folder.file("storage/"));
        folder.makeFolder("storage");
        folder.makeFolder("storage/res");
        folder.write("storage/res/old.txt", toBytes("old"));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            std::string error;
            unpack(archive, folder, error);
            _exit(0);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(staging + "res/big0.bin") && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        wasKilled = WIFSIGNALED(status);
    }
    ASSERT_TRUE(wasKilled) << "the unpack always ended before it could be killed";

    EXPECT_EQ(text(folder, "storage/res/old.txt"), "old");
    EXPECT_FALSE(fs::exists(folder.file("storage/res/big0.bin")));

    std::string error;
    ASSERT_TRUE(unpack(archive, folder, error)) << error;
    EXPECT_EQ(text(folder, "storage/res/old.txt"), "new");
    EXPECT_FALSE(fs::exists(staging));
}

// Stops the unpack after each of its file-system steps in turn (that step and every later one
// fail, as if the process had died there), then starts again as the game does, by making a
// manager for the storage folder. Whatever the step, the storage folder then holds all of the
// old files or all of the new ones, and an unpack run again completes.
TEST_F(UpdateArchiveTest, StoppingAtAnyStepLeavesOldOrNewFilesAfterTheNextStart)
{
    const SwitchFixture update;
    const std::string& archive = update.archive;
    const std::map<std::string, std::string>& oldFiles = update.oldFiles;
    const std::map<std::string, std::string>& newFiles = update.newFiles;
    std::string error;
    FaultyFileSystem counter(-1);
    ASSERT_TRUE(unpack(archive, folder, error, counter)) << error;
    ASSERT_EQ(readFiles(folder.file("storage/")), newFiles);
    const int stepCount = counter.getStepCount();
    ASSERT_GT(stepCount, 15);

    int stopsWithOld = 0;
    int stopsWithNew = 0;
    for (int allowed = 0; allowed < stepCount; ++allowed)
    {
        SCOPED_TRACE("steps allowed: " + std::to_string(allowed));
        fs::remove_all(folder.file("storage/"));
        SetUp();
        FaultyFileSystem faulty(allowed);
        EXPECT_FALSE(unpack(archive, folder, error, faulty));

        AssetsManager restarted(nullptr, nullptr, folder.file("storage").c_str());
        const std::map<std::string, std::string> files = readFiles(folder.file("storage/"));
        if (files == oldFiles)
        {
            ++stopsWithOld;
        }
        else
        {
            ASSERT_EQ(files, newFiles);
            ++stopsWithNew;
        }
        EXPECT_FALSE(fs::exists(folder.file("storage/") + kUpdateCommittedFolder));

        ASSERT_TRUE(unpack(archive, folder, error)) << error;
        EXPECT_EQ(readFiles(folder.file("storage/")), newFiles);
        EXPECT_FALSE(fs::exists(folder.file("storage/") + kUpdateStagingFolder));
    }
    EXPECT_GT(stopsWithOld, 0);
    EXPECT_GT(stopsWithNew, 0);
}

// Fails each of the unpack's file-system steps once in turn, as an I/O error the game lives
// through: when the call returns, the storage folder holds all of the old files or all of the
// new ones, and nothing is left committed for the next start to put in place.
TEST_F(UpdateArchiveTest, AStepFailingOnceLeavesOldOrNewFilesInTheSameRun)
{
    const SwitchFixture update;
    const std::string storage = folder.file("storage/");
    std::string error;
    FaultyFileSystem counter(-1);
    ASSERT_TRUE(unpack(update.archive, folder, error, counter)) << error;
    const int stepCount = counter.getStepCount();

    int undoneSwitches = 0;
    for (int allowed = 0; allowed < stepCount; ++allowed)
    {
        SCOPED_TRACE("steps allowed: " + std::to_string(allowed));
        fs::remove_all(storage);
        SetUp();
        FaultyFileSystem faulty(allowed, FaultyFileSystem::Fault::kOneOff);
        error.clear();
        const bool isUnpacked = unpack(update.archive, folder, error, faulty);
        const std::map<std::string, std::string> files = readFiles(storage);
        if (files == update.oldFiles)
        {
            EXPECT_FALSE(isUnpacked);
            EXPECT_FALSE(fs::exists(storage + "res/ui"));
        }
        else
        {
            ASSERT_EQ(files, update.newFiles) << error;
        }
        undoneSwitches += error.find("the old files are back") != std::string::npos ? 1 : 0;

        AssetsManager restarted(nullptr, nullptr, storage.c_str());
        EXPECT_EQ(readFiles(storage), files);
    }
    // The faults in the switch itself were undone: the renames that put files in place.
    EXPECT_GE(undoneSwitches, 4);
}

} // namespace

/*
 * Exercises how SGFileUtils turns a name into a path and a path into bytes, and how it writes,
 * renames and reads archives. Each test lays out files under the fixture's bundle/ and writable/
 * folders, then asks for them through m_fileUtils, which is the shared instance. A name goes
 * through the lookup dictionary, then through the search paths and resolution folders, and hits
 * are cached; a read tries the writable pak, the bundle pak and then the disk. Copies of one name
 * get different contents, so the text that comes back tells which place answered.
 */
#include "core/platform/SGFileUtils.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/base/TypeInfo.h"
#include "core/platform/SGImage.h"
#include "lib/engine2d/core/platform/FileUtilsFixture.h"
#include "lib/engine2d/core/platform/zip_fixture.h"
#include "support/zip_writers.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using engine2d::SGArray;
using engine2d::SGDictionary;
using engine2d::SGFileUtils;
using engine2d::SGFileUtilsLinux;
using engine2d::SGImage;
using engine2d::SGString;
using engine2d::test::FileUtilsFixture;

namespace
{

// Records every candidate the search tries, relative to the bundle.
class RecordingFileUtils : public SGFileUtilsLinux
{
public:
    // Notes the candidate before the base class looks for it, so misses are recorded as well as
    // the final hit. Folder and name are joined without a separator, because the folder arrives
    // either empty or ending in "/".
    std::string pathIfExists(const std::string& folder, const std::string& fileName) override
    {
        tried.push_back(folder + fileName);
        return SGFileUtilsLinux::pathIfExists(folder, fileName);
    }

    std::vector<std::string> tried;
};

// Writes a list as one line so that a test can compare order and contents at once. Empty items
// appear as '', which keeps them visible and also means the text is empty only before the first
// item: {"", "res/"} gives "'' res/".
std::string joined(const std::vector<std::string>& texts)
{
    std::string text;
    for (const std::string& item : texts)
    {
        text += (text.empty() ? "" : " ") + (item.empty() ? std::string("''") : item);
    }
    return text;
}

class SGFileUtilsTest : public FileUtilsFixture
{
};

TEST_F(SGFileUtilsTest, TriesSearchPathsOuterAndResolutionFoldersInner)
{
    writeText("bundle/res/a.png", "res");
    RecordingFileUtils fileUtils;
    fileUtils.init();
    fileUtils.setBundlePath(bundlePath().c_str());
    fileUtils.addSearchPath("res/");
    fileUtils.setSearchResolutionsOrder({"hd"});

    EXPECT_EQ(fileUtils.fullPathForFilename("a.png"), bundlePath() + "res/a.png");
    // The search paths are the empty one from init() and "res/", the resolution folders "hd/" and
    // the empty one added behind it. Two by two they give four candidates, and as the file exists
    // only at the last one, all four are tried.
    EXPECT_EQ(joined(fileUtils.tried), "hd/a.png a.png res/hd/a.png res/a.png");

    // A name with folders looks for the resolution folder inside the name's folder.
    fileUtils.tried.clear();
    // When no candidate exists the name itself comes back, so a caller cannot take a returned path
    // as proof that the file is there.
    EXPECT_EQ(fileUtils.fullPathForFilename("ui/b.png"), "ui/b.png");
    EXPECT_EQ(joined(fileUtils.tried), "ui/hd/b.png ui/b.png res/ui/hd/b.png res/ui/b.png");
}

TEST_F(SGFileUtilsTest, CachesResolvedNamesUntilACacheClearingCall)
{
    writeText("bundle/a.png", "a");
    const std::string resolved = bundlePath() + "a.png";
    ASSERT_EQ(m_fileUtils->fullPathForFilename("a.png"), resolved);
    // With the file gone from the disk, a correct path can only come from the cache.
    std::filesystem::remove(resolved);

    // The cache answers for the deleted file; growing lists keep it.
    m_fileUtils->addSearchPath("more/");
    m_fileUtils->addSearchResolutionsOrder("hd/");
    EXPECT_EQ(m_fileUtils->fullPathForFilename("a.png"), resolved);

    m_fileUtils->purgeCachedEntries();
    EXPECT_EQ(m_fileUtils->fullPathForFilename("a.png"), "a.png");
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u); // misses are not cached

    // Absolute names come back unchanged and stay out of the cache.
    EXPECT_EQ(m_fileUtils->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u);

    // Every list replacement clears the cache.
    writeText("bundle/b.png", "b");
    // The name is resolved again before each replacing call to put an entry into the cache;
    // otherwise the size would already be 0 and the next check would prove nothing.
    ASSERT_EQ(m_fileUtils->fullPathForFilename("b.png"), bundlePath() + "b.png");
    m_fileUtils->setSearchPaths({""});
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u);
    ASSERT_EQ(m_fileUtils->fullPathForFilename("b.png"), bundlePath() + "b.png");
    m_fileUtils->setSearchResolutionsOrder({});
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u);
    ASSERT_EQ(m_fileUtils->fullPathForFilename("b.png"), bundlePath() + "b.png");
    m_fileUtils->setSearchRootPath(nullptr);
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u);
    ASSERT_EQ(m_fileUtils->fullPathForFilename("b.png"), bundlePath() + "b.png");
    m_fileUtils->setFilenameLookupDictionary(nullptr);
    EXPECT_EQ(m_fileUtils->getFullPathCacheSize(), 0u);
}

TEST_F(SGFileUtilsTest, BuildsTheListsAsGiven)
{
    struct Case
    {
        std::vector<std::string> orders;
        const char* expected;
    };
    // Replacing the order completes each folder with a "/" and appends the empty folder if the
    // list has none, so the plain location is searched in every case, even for an empty list.
    const Case cases[] = {
        {{"hd", "sd"}, "hd/ sd/ ''"},
        {{"hd/", ""}, "hd/ ''"}, // an empty folder given is not added again
        {{}, "''"},
    };
    for (const Case& c : cases)
    {
        m_fileUtils->setSearchResolutionsOrder(c.orders);
        EXPECT_EQ(joined(m_fileUtils->getSearchResolutionsOrder()), c.expected);
    }
    // Adding, unlike replacing, takes the folder as it is: "ld" gets no "/" and lands behind the
    // empty folder left by the last case.
    m_fileUtils->addSearchResolutionsOrder("ld");
    EXPECT_EQ(joined(m_fileUtils->getSearchResolutionsOrder()), "'' ld");

    // After init the search paths hold the empty root; empty additions are ignored.
    m_fileUtils->addSearchPath("");
    m_fileUtils->addSearchPath(nullptr);
    m_fileUtils->addSearchPath("res/");
    m_fileUtils->addSearchPath("/abs/");
    EXPECT_EQ(joined(m_fileUtils->getSearchPaths()), "'' res/ /abs/");
    EXPECT_EQ(joined(m_fileUtils->getEffectiveSearchPaths()), "'' res/ /abs/");

    // A root prefixes relative folders, gains a "/" and is searched last.
    m_fileUtils->setSearchRootPath("root");
    // The first "root/" comes from the empty search path and the last one is the root itself. Only
    // the effective list carries the prefix; the list as given stays unprefixed, as the next check
    // shows.
    EXPECT_EQ(joined(m_fileUtils->getEffectiveSearchPaths()), "root/ root/res/ /abs/ root/");
    EXPECT_EQ(joined(m_fileUtils->getSearchPaths()), "'' res/ /abs/");
}

TEST_F(SGFileUtilsTest, LookupDictionaryFileVersionOneRenamesFiles)
{
    // One template serves two files: "%d" is replaced by the version number, two characters at a
    // time by find() and replace(), so the files differ in nothing but the version.
    const std::string lookup = "<plist><dict><key>metadata</key><dict><key>version</key>"
                               "<integer>%d</integer></dict><key>filenames</key><dict>"
                               "<key>old.png</key><string>new.png</string>"
                               "<key>blank.png</key><string></string></dict></dict></plist>";
    std::string versionTwo = lookup;
    versionTwo.replace(versionTwo.find("%d"), 2, "2");
    writeText("bundle/lookup2.plist", versionTwo);
    std::string versionOne = lookup;
    versionOne.replace(versionOne.find("%d"), 2, "1");
    writeText("bundle/lookup1.plist", versionOne);
    writeText("bundle/broken.plist", "<plist><dict><key>metadata</key>");
    writeText("bundle/new.png", "new");
    writeText("bundle/old.png", "old");

    m_fileUtils->loadFilenameLookupDictionaryFromFile("lookup2.plist");
    m_fileUtils->loadFilenameLookupDictionaryFromFile("broken.plist");
    // Both old.png and new.png exist in the bundle, so the path tells whether a rename took place.
    // Neither the version 2 file nor the truncated one installs a dictionary.
    EXPECT_EQ(m_fileUtils->fullPathForFilename("old.png"), bundlePath() + "old.png");

    m_fileUtils->loadFilenameLookupDictionaryFromFile("lookup1.plist");
    EXPECT_EQ(m_fileUtils->fullPathForFilename("old.png"), bundlePath() + "new.png");
    // An empty replacement counts as none, and the name asked for is returned. Otherwise the
    // lookup would turn a valid name into an empty one.
    EXPECT_EQ(m_fileUtils->lookupFilename("blank.png"), "blank.png");
    // The lookup applies first, then the folder of the second path is put in front: "old.png"
    // becomes "new.png" and "/data/ui/sheet.plist" contributes "/data/ui/". With no folder in the
    // second path, as in the next check, the name stays alone.
    EXPECT_STREQ(m_fileUtils->fullPathFromRelativeFile("old.png", "/data/ui/sheet.plist"),
                 "/data/ui/new.png");
    EXPECT_STREQ(m_fileUtils->fullPathFromRelativeFile("a.png", "sheet.plist"), "a.png");
}

TEST_F(SGFileUtilsTest, ReadsTheWritablePakThenTheBundlePakThenTheDisk)
{
    const std::string bundlePak = writePak(
        "bundle/game_app.pak",
        {{"images/logo.png", "bundle logo"}, {"only/bundle.txt", "bundle"}, {"empty.txt", ""}});
    // The last argument of writePak() asks for compressed entries. Here the writable pak is
    // compressed and the bundle pak is not, so both kinds are read in one test.
    const std::string writablePak =
        writePak("writable/game.pak",
                 {{"images/logo.png", "writable logo"}, {"packed.txt", "packed"}}, true);
    writeText("bundle/Images/Logo.PNG", "disk logo");
    writeText("bundle/lower/case.txt", "lower-case disk file");
    writeText("bundle/only/disk.txt", "disk");

    m_fileUtils->mountPackages("game_app.pak", writablePak.c_str());
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // The logo exists in both paks and on the disk with three different texts, which makes the
    // order of the places visible. An entry of zero bytes reads like a missing one, so callers
    // cannot tell the two apart.
    const Case cases[] = {
        {"Images/Logo.PNG", "writable logo"}, // pak names are looked up lower-cased
        {"packed.txt", "packed"},             // compressed entries are inflated
        {"only/bundle.txt", "bundle"},
        {"only/disk.txt", "disk"},
        {"Lower/Case.TXT", "lower-case disk file"}, // the disk tries the lower-cased name too
        {"empty.txt", "<null>"},
        {"missing.txt", "<null>"},
        {"", "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readThroughFileUtils(c.name), c.expected);
    }
    EXPECT_TRUE(m_fileUtils->isFileInPak("images/logo.png"));
    EXPECT_FALSE(m_fileUtils->isFileInPak("Images/Logo.PNG")); // names as given
    EXPECT_TRUE(m_fileUtils->isFileInPak("only/bundle.txt"));

    m_fileUtils->unmountPackages();
    EXPECT_EQ(readThroughFileUtils("Images/Logo.PNG"), "disk logo");
    EXPECT_FALSE(m_fileUtils->isFileInPak("images/logo.png"));
    // Once unmounted, the pak is an ordinary file that can be read whole by its own path.
    EXPECT_EQ(readThroughFileUtils(bundlePak), std::string(readText("bundle/game_app.pak")));
}

TEST_F(SGFileUtilsTest, MountingFillsOnlyEmptySlotsAndKeepsPaksThatFailToOpen)
{
    writePak("bundle/first.pak", {{"a.txt", "first"}});
    writePak("bundle/second.pak", {{"a.txt", "second"}, {"b.txt", "second"}});
    writeText("bundle/broken.pak", "QPAK but not really");
    writeText("bundle/a.txt", "disk");

    m_fileUtils->mountPackages("broken.pak", nullptr);
    EXPECT_EQ(readThroughFileUtils("a.txt"), "disk");
    int32_t offset = -1;
    bool isFromWritable = true;
    // The broken pak still holds the bundle slot: the answer is 10, the code for a name that was
    // not found, and not the -1 given when nothing is mounted. The flag starts as true so that
    // false must have been written by the call.
    EXPECT_EQ(m_fileUtils->getPackageEntryOffset("a.txt", offset, isFromWritable), 10);
    EXPECT_FALSE(isFromWritable);

    m_fileUtils->mountPackages("first.pak", "second.pak");
    // first.pak was ignored because broken.pak still held the bundle slot; second.pak went into
    // the free writable one. Replacing a pak therefore takes an unmountPackages() first.
    EXPECT_EQ(readThroughFileUtils("a.txt"), "second"); // the writable slot was free
    m_fileUtils->unmountPackages();
    m_fileUtils->mountPackages("first.pak", nullptr);
    m_fileUtils->mountPackages("second.pak", nullptr);
    EXPECT_EQ(readThroughFileUtils("a.txt"), "first");
    // b.txt is only in second.pak, which found the bundle slot taken by first.pak and was not
    // mounted.
    EXPECT_EQ(readThroughFileUtils("b.txt"), "<null>");
}

TEST_F(SGFileUtilsTest, WithoutAPakOpenerNothingIsMounted)
{
    writePak("bundle/first.pak", {{"a.txt", "first"}});
    writeText("bundle/a.txt", "disk");
    // The opener is set on the class, not on one instance. Without it mountPackages() leaves the
    // slots empty, so reads go to the disk and the offset query answers -1.
    SGFileUtils::setPakOpener(nullptr);
    m_fileUtils->mountPackages("first.pak", nullptr);
    EXPECT_EQ(readThroughFileUtils("a.txt"), "disk");
    EXPECT_FALSE(m_fileUtils->isFileInPak("a.txt"));
    int32_t offset = -1;
    bool isFromWritable = true;
    EXPECT_EQ(m_fileUtils->getPackageEntryOffset("a.txt", offset, isFromWritable), -1);
}

TEST_F(SGFileUtilsTest, EntryOffsetsComeFromTheWritablePakFirst)
{
    const std::string writable =
        writePak("writable/game.pak", {{"cfg/auto/items", "packed items, packed items"}}, true);
    writePak("writable/plain.pak", {{"cfg/auto/items", "writable items"}});
    writePak("bundle/game_app.pak", {{"cfg/auto/items", "bundle items"}, {"cfg/auto/x", "x"}});

    struct Case
    {
        const char* bundle;
        const char* writable;
        const char* name;
        int code;
        bool isFromWritable;
    };
    const std::string plainPath = writablePath() + "plain.pak";
    // The codes seen here are 0 for an entry stored plainly, whose offset can be used, 13 for a
    // compressed one, 10 for a name in no mounted pak and -1 for no pak at all. A compressed entry
    // in the writable pak ends the search, even though the bundle pak holds a plain entry of that
    // name. For a missing name the flag tells which pak was asked last: the bundle one if mounted,
    // else the writable one.
    const Case cases[] = {
        {"game_app.pak", plainPath.c_str(), "cfg/auto/items", 0, true},
        {"game_app.pak", writable.c_str(), "cfg/auto/items", 13, true}, // never the stale one
        {"game_app.pak", writable.c_str(), "cfg/auto/x", 0, false},
        {"game_app.pak", writable.c_str(), "cfg/auto/none", 10, false},
        {nullptr, writable.c_str(), "cfg/auto/items", 13, true},
        {nullptr, writable.c_str(), "cfg/auto/none", 10, true},
        {nullptr, nullptr, "cfg/auto/items", -1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Mounting fills only empty slots, so without this each case would go on using the paks of
        // the case before.
        m_fileUtils->unmountPackages();
        m_fileUtils->mountPackages(c.bundle, c.writable);
        int32_t offset = -1;
        bool isFromWritable = false;
        EXPECT_EQ(m_fileUtils->getPackageEntryOffset(c.name, offset, isFromWritable), c.code);
        // With nothing mounted there is no pak the flag could describe, so only the code is
        // checked.
        if (c.code != -1)
        {
            EXPECT_EQ(isFromWritable, c.isFromWritable);
            // This holds both ways: code 0 must come with an offset of at least 16, and any other
            // code must leave the offset below that.
            EXPECT_EQ(offset >= 16, c.code == 0);
        }
    }
}

// Two threads read the same pak entries at once; the pak mutex keeps each seek and read
// together, so every payload arrives whole.
TEST_F(SGFileUtilsTest, ReadsFromASecondThreadGetWholePayloads)
{
    constexpr int kEntryCount = 64;
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < kEntryCount; ++i)
    {
        // Neighbouring entries differ in length and letter, so a read that was cut short or mixed
        // with another shows up in the comparison. Entry 27, for example, is 1999 bytes of 'b'.
        entries.emplace_back("entry" + std::to_string(i) + ".txt",
                             std::string(1000 + 37 * i, static_cast<char>('a' + i % 26)));
    }
    const std::string writable = writePak("writable/game.pak", entries, true);
    writePak("bundle/game_app.pak", entries);
    m_fileUtils->mountPackages("game_app.pak", writable.c_str());
    const std::string diskPath = m_folder.file("disk.txt");
    writeText("disk.txt", "read from disk by absolute path");

    auto readAll = [&](int rounds, int& failures)
    {
        for (int round = 0; round < rounds; ++round)
        {
            for (int i = 0; i < kEntryCount; ++i)
            {
                // 7 and 64 have no common factor, so each round visits every entry exactly once,
                // but in jumps: round 0 reads 0, 7, 14 and so on. The round number shifts the
                // starting entry.
                const int index = (i * 7 + round) % kEntryCount;
                const engine2d::ByteBuffer data =
                    m_fileUtils->getFileData(entries[index].first.c_str(), "rb");
                if (data.empty() ||
                    std::string(data.chars(), data.size()) != entries[index].second)
                {
                    ++failures;
                }
            }
            const engine2d::ByteBuffer disk = m_fileUtils->getFileData(diskPath.c_str(), "rb");
            // The text written to disk.txt is 31 bytes long. This read goes on alongside the other
            // thread's pak reads.
            failures += disk.size() == 31 ? 0 : 1;
        }
    };
    int workerFailures = 0;
    int mainFailures = 0;
    // Each thread counts in its own variable, and the worker's is looked at only after join(), so
    // the counters need no lock. std::ref is required because std::thread copies its arguments.
    std::thread worker(readAll, 40, std::ref(workerFailures));
    readAll(40, mainFailures);
    worker.join();
    EXPECT_EQ(workerFailures, 0);
    EXPECT_EQ(mainFailures, 0);
}

TEST_F(SGFileUtilsTest, ReadsPropertyListsFromPaksAndTheDisk)
{
    const std::string sheet = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                              "<key>count</key><integer>3</integer>"
                              "<key>scale</key><real>2.5</real>"
                              "<key>on</key><true/>"
                              "<key>blob</key><data>AAEC</data>"
                              "<key>when</key><date>2020-01-01T00:00:00Z</date>"
                              "<key>frames</key><array><string>a.png</string><dict/>"
                              "<data>AA==</data></array>"
                              "</dict></plist>";
    const std::string list = "<plist><array><string>x</string><integer>-7</integer></array>"
                             "</plist>";
    writePak("bundle/game_app.pak", {{"ui/sheet.plist", sheet}, {"ui/list.plist", list}}, true);
    m_fileUtils->mountPackages("game_app.pak", nullptr);

    SGDictionary* dictionary = SGDictionary::createWithContentsOfFile("ui/sheet.plist");
    ASSERT_NE(dictionary, nullptr);
    // Six keys are in the file; "blob" and "when" are dropped, which leaves count, scale, on and
    // frames.
    EXPECT_EQ(dictionary->count(), 4u); // data and dates are left out
    EXPECT_EQ(dictionary->valueForKey("count")->getString(), "3");
    EXPECT_EQ(dictionary->valueForKey("scale")->getString(), "2.5");
    // Scalars are kept as text: integers and reals as written, and <true/> as "1".
    EXPECT_EQ(dictionary->valueForKey("on")->getString(), "1");
    SGArray* frames = dynamic_cast<SGArray*>(dictionary->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    // The <data> item is dropped from the array too, so the string and the empty dictionary
    // remain, at indexes 0 and 1.
    ASSERT_EQ(frames->count(), 2u);
    EXPECT_NE(dynamic_cast<SGDictionary*>(frames->objectAtIndex(1)), nullptr);

    SGArray* array = SGArray::createWithContentsOfFile("ui/list.plist");
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), 2u);
    EXPECT_EQ(static_cast<SGString*>(array->objectAtIndex(1))->getString(), "-7");

    // A root of the other kind, or no file, gives null or an empty array.
    EXPECT_EQ(SGDictionary::createWithContentsOfFile("ui/list.plist"), nullptr);
    EXPECT_EQ(SGDictionary::createWithContentsOfFile("missing.plist"), nullptr);
    // The two classes differ here: a dictionary that cannot be read is null, an array is an empty
    // object. Code that loads an array has to test count() rather than the pointer to notice a
    // failure.
    EXPECT_EQ(SGArray::createWithContentsOfFile("ui/sheet.plist")->count(), 0u);
    EXPECT_EQ(SGArray::createWithContentsOfFile("missing.plist")->count(), 0u);

    writeText("bundle/text.txt", std::string("ab\0cd", 5));
    // The file holds five bytes, but the string ends at the first zero byte, so "cd" is lost.
    // Binary contents have to be read with getFileData() instead.
    EXPECT_EQ(SGString::createWithContentsOfFile("text.txt")->getString(), "ab");
    EXPECT_EQ(SGString::createWithContentsOfFile("missing.txt"), nullptr);
}

TEST_F(SGFileUtilsTest, WritesDictionariesWholeAndReportsFailures)
{
    SGDictionary* dictionary = SGDictionary::create();
    dictionary->setObject(SGString::create("a < b & \"c\""), "text");
    SGArray* items = SGArray::create();
    items->addObject(SGString::create("one"));
    items->addObject(SGDictionary::create());
    dictionary->setObject(items, "items");
    const std::string path = writablePath() + "saved.plist";
    // An older file is already in place, so the write has to replace it and the read below must
    // not see any of it.
    writeText("writable/saved.plist", "old contents");

    ASSERT_TRUE(dictionary->writeToFile(path));
    SGDictionary* read = SGDictionary::createWithContentsOfFile(path);
    ASSERT_NE(read, nullptr);
    // The text contains characters that XML reserves, so it survives only if the writer escapes
    // them and the reader undoes that.
    EXPECT_EQ(read->valueForKey("text")->getString(), "a < b & \"c\"");
    ASSERT_NE(dynamic_cast<SGArray*>(read->objectForKey("items")), nullptr);
    EXPECT_EQ(static_cast<SGArray*>(read->objectForKey("items"))->count(), 2u);

    // A folder that does not exist: false, and nothing is left behind.
    EXPECT_FALSE(dictionary->writeToFile(writablePath() + "no/such/folder/saved.plist"));
    EXPECT_FALSE(m_fileUtils->writeDictionaryToFile(nullptr, path));
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "no"));
    // No ".part" file may remain beside the target, neither after the successful write nor after
    // the refused null dictionary.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

// A file named relatively is written in the writable folder, never in the current folder of
// the process; an absolute path stays as it is.
TEST_F(SGFileUtilsTest, WritersPutRelativeNamesInTheWritableFolder)
{
    EXPECT_EQ(m_fileUtils->writablePathFor("relative.plist"), writablePath() + "relative.plist");
    EXPECT_EQ(m_fileUtils->writablePathFor("/tmp/x.plist"), "/tmp/x.plist");
    // An empty name stays empty and does not become the writable folder itself.
    EXPECT_EQ(m_fileUtils->writablePathFor(""), "");

    const std::filesystem::path startFolder = std::filesystem::current_path();
    // The current folder is moved away from the writable one, so a file written relative to the
    // process would turn up directly in m_folder, where the loop below looks for it. The setting
    // belongs to the whole process, hence the way back afterwards.
    std::filesystem::current_path(m_folder.getPath());
    SGDictionary* dictionary = SGDictionary::create();
    dictionary->setObject(SGString::create("v"), "k");
    EXPECT_TRUE(dictionary->writeToFile("relative.plist"));
    SGImage image;
    const unsigned char pixel[4] = {255, 0, 0, 255};
    ASSERT_TRUE(image.initWithRGBAData(pixel, 1, 1, 8));
    EXPECT_TRUE(image.saveToFile("relative.png", false));
    writeText("writable/moved.new", "moved");
    // Both names are relative, and both are placed in the writable folder: the source is found
    // there and the target appears there.
    EXPECT_EQ(m_fileUtils->renameFile("moved.new", "moved"), 0);
    std::filesystem::current_path(startFolder);

    for (const char* name : {"relative.plist", "relative.png", "moved"})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(m_folder.exists(std::string("writable/") + name));
        EXPECT_FALSE(m_folder.exists(name));
    }
}

TEST_F(SGFileUtilsTest, RenamesOverAnExistingTarget)
{
    writeText("writable/launcher.pak.new", "new");
    writeText("writable/launcher.pak", "old");
    EXPECT_EQ(m_fileUtils->renameFile(writablePath() + "launcher.pak.new",
                                      writablePath() + "launcher.pak"),
              0);
    EXPECT_EQ(readText("writable/launcher.pak"), "new");
    EXPECT_FALSE(m_folder.exists("writable/launcher.pak.new"));
    // The source was used up by the first rename, so this one fails with -1, and the existing
    // target must keep its contents.
    EXPECT_EQ(m_fileUtils->renameFile(writablePath() + "launcher.pak.new",
                                      writablePath() + "launcher.pak"),
              -1);
    EXPECT_EQ(readText("writable/launcher.pak"), "new");
}

TEST_F(SGFileUtilsTest, ReadsZipMembersFromTheDisk)
{
    const std::string zip = engine2d_test::makeZip({{"scripts/main.lua", "print(1)", Z_DEFLATED}});
    writeText("writable/pack.zip", zip);
    const std::string zipPath = writablePath() + "pack.zip";
    struct Case
    {
        const char* zipPath;
        const char* member;
        const char* expected;
    };
    // A null member, an empty archive path and an archive that does not exist all give an empty
    // buffer, not a crash, and the caller sees the same result as for an unknown member.
    const Case cases[] = {
        {zipPath.c_str(), "scripts/main.lua", "print(1)"},
        {zipPath.c_str(), "SCRIPTS/MAIN.LUA", "<null>"}, // member names are case-sensitive
        {zipPath.c_str(), nullptr, "<null>"},
        {"", "scripts/main.lua", "<null>"},
        {"/no/such.zip", "scripts/main.lua", "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.member != nullptr ? c.member : "null");
        const engine2d::ByteBuffer data = m_fileUtils->getFileDataFromZip(c.zipPath, c.member);
        const std::string text = !data.empty() ? std::string(data.chars(), data.size()) : "<null>";
        EXPECT_EQ(text, c.expected);
    }
}

// Archives as zip programs write them: sizes in the zip64 extra field, streamed members,
// names that begin with "./", a name of more than 255 bytes. Each member reads byte for byte,
// by its name and by the name it stands for.
TEST_F(SGFileUtilsTest, ReadsZipMembersAsZipProgramsWriteThem)
{
    // The name comes to 300 bytes: 4 + 100 + 1 + 100 + 1 + 90 + 4. It is split into folders so
    // that no single part is longer than 100.
    const std::string deepName = "sub/" + std::string(100, 'x') + "/" + std::string(100, 'y') +
                                 "/" + std::string(90, 'z') + ".txt";
    const std::vector<ZipInput> inputs = {
        {"a.txt", "hello\n"}, {"sub/b.txt", compressibleText(20000)}, {deepName, "deep"}};
    const ZipWriter writers[] = {ZipWriter::kInfoZip,         ZipWriter::kInfoZipZip64,
                                 ZipWriter::kInfoZipStreamed, ZipWriter::kPython,
                                 ZipWriter::kPythonZip64,     ZipWriter::kBsdtar};
    for (const ZipWriter writer : writers)
    {
        SCOPED_TRACE(describeZipWriter(writer));
        const std::string zip = writeZipWith(writer, inputs);
        ASSERT_FALSE(zip.empty());
        // Every writer's archive goes to the same path, so each read has to reflect the file as it
        // is now and not an archive opened in an earlier pass.
        writeText("writable/pack.zip", zip);
        const std::string zipPath = writablePath() + "pack.zip";
        for (const ZipInput& input : inputs)
        {
            SCOPED_TRACE(input.name.substr(0, 20));
            const engine2d::ByteBuffer data =
                m_fileUtils->getFileDataFromZip(zipPath.c_str(), input.name.c_str());
            EXPECT_EQ(std::string(data.chars(), data.size()), input.content);
        }
    }
    const std::string bsdtar = writeZipWith(ZipWriter::kBsdtar, inputs);
    writeText("writable/pack.zip", bsdtar);
    // The loop read this member as "a.txt"; here it is asked for as "./a.txt", and both spellings
    // must lead to the same bytes.
    const engine2d::ByteBuffer asStored = m_fileUtils->getFileDataFromZip(
        (writablePath() + "pack.zip").c_str(), "./a.txt");
    EXPECT_EQ(std::string(asStored.chars(), asStored.size()), "hello\n");
}

// A member compressed with a method that is not read, or encrypted, gives null, and the line
// on standard error names the archive and why.
TEST_F(SGFileUtilsTest, ZipMembersItDoesNotReadAreNamedWithTheReason)
{
    const std::vector<ZipInput> inputs = {{"a.txt", compressibleText(20000)}};
    struct Case
    {
        const char* name;
        std::string zip;
        const char* reason;
    };
    const Case cases[] = {
        {"bzip2", writeZipWith(ZipWriter::kInfoZipBzip2, inputs), "compressed with bzip2"},
        {"deflate64", withCompressionMethod(writeZipWith(ZipWriter::kPython, inputs), 9),
         "compressed with Deflate64"},
        {"encrypted", writeZipWith(ZipWriter::kInfoZipEncrypted, inputs), "is encrypted"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("writable/") + c.name + ".zip";
        writeText(file, c.zip);
        // The capture spans just this one read, so the text checked below cannot come from writing
        // the archive or from another case.
        testing::internal::CaptureStderr();
        const engine2d::ByteBuffer data =
            m_fileUtils->getFileDataFromZip(m_folder.file(file).c_str(), "a.txt");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(data.empty());
        EXPECT_NE(err.find(m_folder.file(file)), std::string::npos) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    }
}

TEST_F(SGFileUtilsTest, FoldersComeFromOverridesOrTheUserFolders)
{
    EXPECT_EQ(m_fileUtils->getWritablePath(), writablePath());
    EXPECT_EQ(m_fileUtils->getCachePath(), m_folder.file("cache/"));
    EXPECT_TRUE(m_fileUtils->directoryExists(writablePath()));
    EXPECT_FALSE(m_fileUtils->directoryExists("writable"));
    // A folder is not a file: the same path satisfies directoryExists() and fails here.
    EXPECT_FALSE(m_fileUtils->isFileExist(writablePath()));
    EXPECT_FALSE(m_fileUtils->isFileExist(""));

    // Null removes the fixture's override, and from then on the paths are built from the XDG
    // variables, with the program's short name as the last folder. The variables point into
    // m_folder, which keeps the user's real folders out of the test.
    m_fileUtils->setWritablePath(nullptr);
    m_fileUtils->setCachePath(nullptr);
    const std::string dataHome = m_folder.file("xdg-data");
    const std::string cacheHome = m_folder.file("xdg-cache");
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CACHE_HOME", cacheHome.c_str(), 1);
    const std::string program = program_invocation_short_name;
    EXPECT_EQ(m_fileUtils->getWritablePath(), dataHome + "/" + program + "/");
    EXPECT_EQ(m_fileUtils->getCachePath(), cacheHome + "/" + program + "/");
    // The test creates none of these folders itself, so asking for the path is what made this one.
    EXPECT_TRUE(m_fileUtils->directoryExists(dataHome + "/" + program));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CACHE_HOME");
}

TEST_F(SGFileUtilsTest, ReportsItsClassIdAndPopupFlag)
{
    // The id is a hash of the mangled type name, written out here: N and E enclose the nested
    // name, and each part follows its length, 8 for engine2d and 11 for SGFileUtils.
    EXPECT_EQ(m_fileUtils->getClassTypeInfo(), engine2d::hashTypeName("N8engine2d11SGFileUtilsE"));
    EXPECT_TRUE(m_fileUtils->isPopupNotify());
    m_fileUtils->setPopupNotify(false);
    EXPECT_FALSE(SGFileUtils::sharedFileUtils()->isPopupNotify());
    // The flag set through m_fileUtils was visible on the shared instance because they are the
    // same object. After the purge the next sharedFileUtils() call answers with the default again,
    // and m_fileUtils is not used any more.
    SGFileUtils::purgeFileUtils();
    EXPECT_TRUE(SGFileUtils::sharedFileUtils()->isPopupNotify());
}

} // namespace

/*
 * Runs replaceFileAtomically against a real temporary folder and makes one step at a time fail, to
 * show that the target holds either its whole old contents or its whole new ones. FailingAtStep
 * passes calls on to the standard file system except at the chosen step, and the File it hands out
 * carries the same step number for write, sync and close. Creating a new file, a missing folder
 * and getParentFolder are checked separately.
 */
#include "core/file_io/atomic_file.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;

namespace
{

// The real file system with one step made to fail: 1 create, 2 write, 3 sync, 4 close,
// 5 rename, 6 folder sync; 0 fails none.
class FailingAtStep : public ReplacingFileSystem
{
public:
    explicit FailingAtStep(int failingStep) : m_failingStep(failingStep)
    {
    }

    std::unique_ptr<WritableFile> createFile(const std::string& path) override
    {
        if (m_failingStep == 1)
        {
            return nullptr;
        }
        // Steps 2 to 4 happen on the open file, so the wrapper needs the step number too.
        return std::make_unique<File>(standard().createFile(path), m_failingStep);
    }

    bool rename(const std::string& from, const std::string& to) override
    {
        // The test on the step comes first, so a failing rename never reaches the disk and the
        // target keeps its old contents.
        return m_failingStep != 5 && standard().rename(from, to);
    }

    bool remove(const std::string& path) override
    {
        return standard().remove(path);
    }

    bool exists(const std::string& path) override
    {
        return standard().exists(path);
    }

    bool createDirectory(const std::string& path) override
    {
        return standard().createDirectory(path);
    }

    bool syncDirectory(const std::string& path) override
    {
        return m_failingStep != 6 && standard().syncDirectory(path);
    }

private:
    class File : public WritableFile
    {
    public:
        File(std::unique_ptr<WritableFile> real, int failingStep)
            : m_real(std::move(real)), m_failingStep(failingStep)
        {
        }

        // With the 12 bytes of "new contents", step 2 writes 6 and then reports failure, which
        // leaves a truncated file for the caller to deal with.
        bool write(const void* data, size_t size) override
        {
            // A failed write still puts half of the bytes down.
            return m_failingStep == 2 ? (m_real->write(data, size / 2), false)
                                      : m_real->write(data, size);
        }

        bool sync() override
        {
            return m_failingStep != 3 && m_real->sync();
        }

        bool close() override
        {
            // The real close runs first, so the file is closed even when step 4 reports a failure.
            return m_real->close() && m_failingStep != 4;
        }

    private:
        std::unique_ptr<WritableFile> m_real;
        int m_failingStep;
    };

    int m_failingStep;
};

TEST(AtomicFile, ReplacesWholeOrLeavesTheOldContents)
{
    struct Case
    {
        const char* name;
        int failingStep;
        bool ok;
        const char* contents;
    };
    // Failures up to the rename must leave "old" in place. From the rename on, the new contents
    // are there even if the call returns false.
    const Case cases[] = {
        {"no failure", 0, true, "new contents"},
        {"create", 1, false, "old"},
        {"write", 2, false, "old"},
        {"sync", 3, false, "old"},
        {"close", 4, false, "old"},
        {"rename", 5, false, "old"},
        // The file is already replaced; only its durability is in doubt.
        {"folder sync", 6, false, "new contents"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps one case's files from affecting the next.
        TempFolder folder;
        folder.write("settings.plist", toBytes("old"));
        FailingAtStep fileSystem(c.failingStep);
        const std::string text = "new contents";
        EXPECT_EQ(replaceFileAtomically(fileSystem, folder.file("settings.plist"),
                                        [&text](WritableFile& file)
                                        { return file.write(text.data(), text.size()); }),
                  c.ok);
        EXPECT_EQ(folder.read("settings.plist"), toBytes(c.contents));
        // Holds for failed cases as well: no partial file may stay beside the target.
        EXPECT_FALSE(folder.exists("settings.plist.part"));
    }
}

TEST(AtomicFile, CreatesAMissingFileAndRefusesAMissingFolder)
{
    TempFolder folder;
    // The size is passed separately because the data begins with a zero byte, where a string
    // length would be 0.
    EXPECT_TRUE(replaceFileAtomically(folder.file("new.bin"), "\0\1", 2));
    EXPECT_EQ(folder.read("new.bin"), (std::vector<uint8_t>{0, 1}));
    EXPECT_FALSE(replaceFileAtomically(folder.file("missing/new.bin"), "x", 1));
}

TEST(AtomicFile, ParentFolder)
{
    EXPECT_EQ(getParentFolder("/a/b/c.txt"), "/a/b");
    // The root keeps its slash, and a bare name gives "." so that the result is never empty here.
    EXPECT_EQ(getParentFolder("/c.txt"), "/");
    EXPECT_EQ(getParentFolder("c.txt"), ".");
}

} // namespace

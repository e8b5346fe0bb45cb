#include "core/file_io/FolderLock.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using engine2d::FolderLock;

namespace
{

TEST(FolderLock, OneHolderAtATimeUntilReleaseOrDestruction)
{
    TempFolder folder;
    const std::string path = folder.getPath();
    std::string error;
    auto first = std::make_unique<FolderLock>();
    FolderLock second;
    ASSERT_EQ(first->acquire(path, "a.lock", error), FolderLock::Result::kAcquired);
    EXPECT_TRUE(first->isHeld());
    // Another holder in the same process is refused, as one in another process would be.
    EXPECT_EQ(second.acquire(path, "a.lock", error), FolderLock::Result::kBusy);
    EXPECT_FALSE(second.isHeld());
    EXPECT_EQ(second.acquire(path, "b.lock", error), FolderLock::Result::kAcquired);

    // Acquiring again lets go of the lock held before.
    first->release();
    EXPECT_FALSE(first->isHeld());
    ASSERT_EQ(second.acquire(path, "a.lock", error), FolderLock::Result::kAcquired);
    EXPECT_EQ(first->acquire(path, "b.lock", error), FolderLock::Result::kAcquired);
    first.reset();
    FolderLock third;
    EXPECT_EQ(third.acquire(path, "b.lock", error), FolderLock::Result::kAcquired);
    EXPECT_EQ(third.acquire(path, "a.lock", error), FolderLock::Result::kBusy);
    EXPECT_TRUE(folder.exists("a.lock")); // the file stays for the next holder
}

TEST(FolderLock, AFolderWithoutRoomForTheLockFileFails)
{
    TempFolder folder;
    FolderLock lock;
    std::string error;
    EXPECT_EQ(lock.acquire(folder.file("missing"), "a.lock", error), FolderLock::Result::kFailed);
    EXPECT_EQ(error, "the lock file " + folder.file("missing/a.lock") +
                         " cannot be opened: No such file or directory");
    EXPECT_FALSE(lock.isHeld());
}

} // namespace

/*
 * Drives AssetsManager through whole updates against a loopback HTTP server and checks what
 * reaches the script, the storage folder, the user defaults and the search paths. The server's
 * routes read the fixture's version and package members at each request, so a test changes the
 * replies by assigning to them before it starts an update. Outcomes come back as script events
 * while frames run: runUpdate() starts an update and pumps frames, and scriptTexts() takes the
 * texts out of the event log. User defaults and file utilities are process-wide and are reset
 * around each test.
 */
#include "extension/assets_manager/AssetsManager.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "core/user_default/SGUserDefault.h"
#include "lib/engine2d/extension/assets_manager/zip_fixture.h"
#include "support/LogLines.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "webserver/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using engine2d::SGFileUtils;
using engine2d::SGFileUtilsLinux;
using engine2d::SGUserDefault;
using engine2d::extension::AssetsManager;
using engine2d::test::makeZip;
using engine2d::test::spoil;

namespace
{

namespace fs = std::filesystem;

constexpr int kHandler = 5;

// Upper-case hex of the SHA-256 digest, two digits for each byte, so a byte of 10 becomes "0A" and
// the text has 64 characters.
std::string sha256(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    // Two digits and the terminating null.
    char hex[3];
    std::string text;
    for (unsigned int i = 0; i < length; ++i)
    {
        std::snprintf(hex, sizeof(hex), "%02X", digest[i]);
        text += hex;
    }
    return text;
}

class AssetsManagerTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // A failure here skips the test body, but TearDown() still runs; resetting the manager
        // that was not made yet does nothing.
        ASSERT_TRUE(server.isRunning());
        // Has to come before the paths are set: purging the file utilities afterwards would drop
        // them.
        resetGlobals();
        folder.makeFolder("writable");
        folder.makeFolder("storage");
        auto* files = static_cast<SGFileUtilsLinux*>(SGFileUtils::sharedFileUtils());
        files->setWritablePath(folder.file("writable/").c_str());
        files->setCachePath(folder.file("writable/").c_str());
        files->setSearchPaths({"res/"});
        server.route("/version",
                     [this](const LoopbackHttpServer::Request&) {
                         return LoopbackHttpServer::Response{200, {}, version};
                     });
        server.route("/package.zip",
                     [this](const LoopbackHttpServer::Request&)
                     {
                         // Counted when the request arrives, so a download that is broken off
                         // later counts as well.
                         ++packageDownloads;
                         return LoopbackHttpServer::Response{200, {}, package, trickleMs};
                     });
        // Made after the file utilities have their paths, since a manager may resolve its storage
        // folder against the writable one.
        manager = std::make_unique<AssetsManager>(server.url("/package.zip").c_str(),
                                                  server.url("/version").c_str(),
                                                  folder.file("storage").c_str());
        manager->registerScriptHandler(kHandler);
        takeEvents();
    }

    void TearDown() override
    {
        // The manager goes first, while the globals and the runtime that its destruction still
        // uses are there: it releases its script handler then.
        manager.reset();
        resetGlobals();
        RuntimeTest::TearDown();
    }

    static void resetGlobals()
    {
        SGUserDefault::purgeSharedUserDefault();
        SGFileUtils::purgeFileUtils();
    }

    // The texts the script handler got since the last call, joined with ",".
    std::string scriptTexts()
    {
        std::string texts;
        // The space at the end keeps handler 5 from matching the events of a handler 50.
        const std::string prefix = "generic " + std::to_string(kHandler) + " ";
        for (const std::string& line : log.events)
        {
            if (line.rfind(prefix, 0) == 0)
            {
                const std::string rest = line.substr(prefix.size());
                // Keeps the first word after the prefix: "generic 5 success x" gives "success".
                // Without a further space the whole rest is taken.
                texts += (texts.empty() ? "" : ",") + rest.substr(0, rest.find(' '));
            }
        }
        // Drops the whole log, including events of other kinds that were not returned.
        log.events.clear();
        return texts;
    }

    // Frames until the update's outcome reached the script; its texts joined with ",".
    std::string runUpdate()
    {
        manager->update();
        // After ten seconds without an outcome the texts so far are returned, so the caller's
        // comparison fails instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string texts;
        while (std::chrono::steady_clock::now() < deadline &&
               texts.find("success") == std::string::npos &&
               texts.find("error") == std::string::npos)
        {
            runFrames(1, 1.0f / 60.0f);
            const std::string more = scriptTexts();
            // Puts a comma only between two non-empty parts: "50" and then "100,success" become
            // "50,100,success", and a frame without events adds nothing.
            texts += (texts.empty() || more.empty() ? "" : ",") + more;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return texts;
    }

    std::string defaultValue(const char* key)
    {
        return SGUserDefault::sharedUserDefault()->getStringForKey(key);
    }

    // What the updates left in the storage folder; the lock file that each update takes stays.
    std::vector<std::string> storageFiles()
    {
        std::vector<std::string> names;
        for (const auto& item : fs::recursive_directory_iterator(folder.file("storage/")))
        {
            const std::string name = fs::relative(item.path(), folder.file("storage/")).string();
            // Compares the path relative to the storage folder, so only a lock file at its top is
            // left out.
            if (name != AssetsManager::kStorageLockFileName)
            {
                names.push_back(name);
            }
        }
        // Directory iteration has no fixed order; the tests compare with sorted lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
    LoopbackHttpServer server;
    // The line break is part of the version: the manager keeps the reply as it came, and the tests
    // expect "v2\n" back.
    std::string version = "v2\n";
    std::string package = makeZip({{"ui/", ""}, {"ui/menu.txt", "updated menu"}});
    int packageDownloads = 0;
    int trickleMs = 0;
    // Declared last, so it is destroyed before the server and the folder that it works with.
    std::unique_ptr<AssetsManager> manager;
};

TEST_F(AssetsManagerTest, UpdateDownloadsUnpacksAndPutsTheStorageFirst)
{
    manager->setPackageSha256(sha256(package).c_str());
    const std::string texts = runUpdate();
    // Takes the text after the last comma: "50,100,success" gives "success". With no comma,
    // rfind() gives npos, npos + 1 wraps to 0, and the whole text is compared.
    EXPECT_EQ(texts.substr(texts.rfind(',') + 1), "success");
    EXPECT_NE(texts.find("100,"), std::string::npos); // progress as decimal digits
    EXPECT_EQ(manager->getVersion(), "v2\n");
    // The mark of a downloaded but not yet unpacked package is cleared once the update is
    // complete.
    EXPECT_EQ(defaultValue("downloaded-version-code"), "");
    EXPECT_EQ(storageFiles(), (std::vector<std::string>{"ui", "ui/menu.txt"}));
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    EXPECT_EQ(files->getSearchPaths().front(), folder.file("storage/"));
    EXPECT_EQ(files->fullPathForFilename("ui/menu.txt"), folder.file("storage/ui/menu.txt"));

    // Unchanged now: no new version, and the storage folder is not added a second time.
    EXPECT_FALSE(manager->checkUpdate());
    // The message of the check reaches the script only when a frame runs.
    runFrames(1, 0.016f);
    EXPECT_EQ(scriptTexts(), "errorNoNewVersion");
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{folder.file("storage/"), "res/"}));
    EXPECT_EQ(packageDownloads, 1);
}

TEST_F(AssetsManagerTest, APackageUrlWithoutZipNeverStarts)
{
    manager->setPackageUrl(server.url("/package.tar").c_str());
    manager->update();
    EXPECT_FALSE(manager->isUpdating());
    // The refusal comes even before the version request.
    EXPECT_TRUE(server.takeRequests().empty());
}

TEST_F(AssetsManagerTest, AnAlreadyDownloadedPackageIsOnlyUnpacked)
{
    folder.write("storage/engine2d-update-temp-package.zip", toBytes(package));
    // Must equal the server's version, line break included, for the package in the storage folder
    // to count as the current one.
    SGUserDefault::sharedUserDefault()->setStringForKey("downloaded-version-code", "v2\n");
    // The exact match also shows that no progress was reported, as nothing was downloaded.
    EXPECT_EQ(runUpdate(), "success");
    EXPECT_EQ(packageDownloads, 0);
    EXPECT_FALSE(fs::exists(folder.file("storage/engine2d-update-temp-package.zip")));
}

TEST_F(AssetsManagerTest, BadPackagesAreRefusedWithNothingWrittenAndDownloadedAgain)
{
    struct Case
    {
        const char* name;
        std::string package;
        std::string digest;
    };
    // spoil() is given the member's plain text, which a compressed member would not contain as
    // such.
    const std::string stored = makeZip({{"ui/", ""}, {"ui/menu.txt", "updated menu"}}, true);
    // The cases are built before the loop assigns to the package member, so the last one holds a
    // copy of the fixture's good archive and fails by its digest alone.
    const Case cases[] = {
        {"corrupt", spoil(stored, "updated menu"), ""},
        {"traversal", makeZip({{"../outside.txt", "x"}}), ""},
        {"digest mismatch", package, sha256("something else")},
    };
    int downloads = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        package = c.package;
        manager->setPackageSha256(c.digest.c_str());
        const std::string texts = runUpdate();
        EXPECT_EQ(texts.substr(texts.rfind(',') + 1), "errorUncompress");
        // Goes 1, 2, 3 over the cases: a refused package is fetched anew instead of being taken
        // for an already downloaded one.
        EXPECT_EQ(packageDownloads, ++downloads);
        EXPECT_TRUE(storageFiles().empty());
        EXPECT_EQ(defaultValue("downloaded-version-code"), "");
        EXPECT_EQ(manager->getVersion(), "");
        EXPECT_EQ(SGFileUtils::sharedFileUtils()->getSearchPaths(),
                  std::vector<std::string>{"res/"});
    }
    // storageFiles() looks only inside the storage folder, while "../outside.txt" would land
    // beside it.
    EXPECT_FALSE(fs::exists(folder.file("outside.txt")));
}

TEST_F(AssetsManagerTest, NetworkFailuresEndBeforeAnythingIsWritten)
{
    manager->setVersionFileUrl(server.url("/missing").c_str());
    EXPECT_FALSE(manager->checkUpdate());
    runFrames(1, 0.016f);
    EXPECT_EQ(scriptTexts(), "errorNetwork");

    manager->setVersionFileUrl(server.url("/version").c_str());
    // Ends in .zip, so the update gets past the check of the URL and fails at the download itself;
    // no route serves it.
    manager->setPackageUrl(server.url("/gone.zip").c_str());
    const std::string texts = runUpdate();
    EXPECT_EQ(texts.substr(texts.rfind(',') + 1), "errorNetwork");
    EXPECT_EQ(defaultValue("downloaded-version-code"), "");
    EXPECT_EQ(manager->getVersion(), "");
}

TEST_F(AssetsManagerTest, AVersionServerThatStaysSilentEndsTheCheckWithinTheTimeOut)
{
    // The server reads the request and answers nothing until the test ends.
    // Shared, as the server's thread may still look at it after the test's end.
    const auto isReleased = std::make_shared<std::atomic<bool>>(false);
    server.route("/silent",
                 [isReleased](const LoopbackHttpServer::Request&)
                 {
                     // The cap lets the handler return even if the test never sets the flag.
                     const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                     while (!*isReleased && std::chrono::steady_clock::now() < end)
                     {
                         std::this_thread::sleep_for(std::chrono::milliseconds(5));
                     }
                     return LoopbackHttpServer::Response{200, {}, "v9\n"};
                 });
    manager->setVersionFileUrl(server.url("/silent").c_str());
    // One second for the manager against thirty for the server: the limit of five below is met
    // only if the manager gives up by itself.
    manager->setConnectionTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    // The version check runs inside this call, so the time around it measures the wait.
    manager->update();
    const auto took = std::chrono::steady_clock::now() - start;
    *isReleased = true;
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_FALSE(manager->isUpdating());
    runFrames(1, 0.016f);
    EXPECT_EQ(scriptTexts(), "errorNetwork");
    EXPECT_EQ(packageDownloads, 0);
    EXPECT_TRUE(storageFiles().empty());
}

TEST_F(AssetsManagerTest, DestroyingTheManagerStopsItsDownload)
{
    package = std::string(100000, 'p') + ".zip";
    // Slows the reply so that the download is still going when the manager is destroyed. The
    // package is no real archive, which does not matter as it is never unpacked.
    trickleMs = 20;
    manager->update();
    EXPECT_TRUE(manager->isUpdating());
    const auto start = std::chrono::steady_clock::now();
    manager.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(AssetsManagerTest, ASecondManagerOnTheStorageFolderWaitsForTheFirstsUpdate)
{
    const auto makeSecond = [this]
    {
        return std::make_unique<AssetsManager>(server.url("/package.zip").c_str(),
                                               server.url("/version").c_str(),
                                               folder.file("storage").c_str());
    };
    manager->update();
    // No frame runs between here and the second manager's update, so the first one's outcome is
    // still unhandled and the folder still held, even if its download is already done.
    ASSERT_TRUE(manager->isUpdating());
    LogLines lines;
    std::unique_ptr<AssetsManager> second = makeSecond();
    second->update();
    EXPECT_FALSE(second->isUpdating());
    // Refused before its version check: the only version request is the first manager's.
    const auto requests = server.takeRequests();
    // Counts by path because the first manager's package request may be in the list too.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const auto& request) { return request.path == "/version"; }),
              1);
    EXPECT_TRUE(lines.contains("storage folder " + folder.file("storage/") +
                               " is in use by another update; update refused"))
        << lines.text();

    // Held until the outcome is handled, then free: for the second, and for the first again
    // once the second is gone.
    const std::string texts = runUpdate();
    // runUpdate() calls update() on a manager that is already updating; that call must leave the
    // running update alone, and the frames then bring its outcome.
    EXPECT_EQ(texts.substr(texts.rfind(',') + 1), "success");
    // v2 is recorded by now, so without a newer version the second manager would find nothing to
    // do.
    version = "v3\n";
    second->update();
    EXPECT_TRUE(second->isUpdating());
    // Destroyed in the middle of its update, it must give up the folder, or the first manager's
    // next update would be refused.
    second.reset();
    manager->update();
    EXPECT_TRUE(manager->isUpdating());
}

TEST_F(AssetsManagerTest, PathsAndHandlers)
{
    // A relative storage folder lies in the writable folder.
    const std::string writable = SGFileUtils::sharedFileUtils()->getWritablePath();
    AssetsManager bare(nullptr, nullptr, "store");
    EXPECT_EQ(bare.getStoragePath(), writable + "store/");
    EXPECT_STREQ(bare.getPackageUrl(), "");
    // An absolute path is kept as it is, apart from the slash added at its end.
    bare.setStoragePath("/tmp/other");
    EXPECT_STREQ(bare.getStoragePath(), "/tmp/other/");
    bare.setConnectionTimeout(0);
    EXPECT_EQ(bare.getConnectionTimeout(), 0u);
    EXPECT_FALSE(bare.checkUpdate()); // no version file URL

    // A second handler releases the first; destruction releases the last.
    bare.registerScriptHandler(1);
    bare.registerScriptHandler(2);
    // Only handler 1 is gone at this point; 2 stays registered until bare is destroyed.
    EXPECT_EQ(log.removedHandlers, std::vector<int>{1});
    // No update has run in this test, so this also covers deleting when no version is recorded.
    manager->deleteVersion();
    EXPECT_EQ(manager->getVersion(), "");
}

} // namespace

#pragma once

#include "core/base/SGObject.h"
#include "core/file_io/FolderLock.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

typedef void CURL;

namespace engine2d::extension
{

// Updates the game's resources from a server: fetches a small version file, and when its
// content differs from the installed version downloads a zip package, checks it, unpacks it
// into the storage folder and puts that folder first on the search paths. Download and unpack
// run on a worker thread; outcomes, errors and progress reach the script handler on the main
// thread, one per frame. An update holds a lock on the storage folder from its start until its
// outcome is handled, so two managers never write one folder at once. Every public call is
// main thread only.
class AssetsManager
{
public:
    // The lock file an update holds in the storage folder; it stays there.
    static constexpr const char* kStorageLockFileName = ".engine2d-update.lock";

    enum ErrorCode
    {
        kCreateFile = 0,
        kNetwork = 1,
        kNoNewVersion = 2,
        kUncompress = 3,
    };

    // Drains the manager's message list once per frame; registered with the scheduler while it
    // lives.
    class Helper : public SGObject
    {
    public:
        explicit Helper(AssetsManager* manager);
        ~Helper() override;

        void update(float seconds) override;

        struct Message
        {
            enum Kind
            {
                kSucceeded = 0,
                kRecordDownloaded = 1,
                kProgress = 2,
                kError = 3,
            };
            int kind = kSucceeded;
            int value = 0; // the percentage or the error code
            bool endsUpdate = false; // the last message of a download and unpack
        };

        void post(Message message);

    private:
        AssetsManager* m_manager;
        bool m_isScheduled = false;
        std::mutex m_mutex;
        std::deque<Message> m_messages;
    };

    // A missing argument counts as empty; the storage path gets a trailing "/", and a relative
    // one lies in the writable folder. An update that a
    // stopped process had committed in the storage folder is put in place first (also by
    // setStoragePath).
    AssetsManager(const char* packageUrl = nullptr, const char* versionFileUrl = nullptr,
                  const char* storagePath = nullptr);
    // Stops a running download and joins the worker, then releases the handler.
    virtual ~AssetsManager();

    AssetsManager(const AssetsManager&) = delete;
    AssetsManager& operator=(const AssetsManager&) = delete;

    // Fetches the version file (blocking); true when it differs from the installed version.
    virtual bool checkUpdate();
    // Starts a download and unpack when one is due. Refused with a log line while another
    // manager, in this process or another, updates the same storage folder.
    virtual void update();

    const char* getPackageUrl() const;
    void setPackageUrl(const char* url);
    const char* getStoragePath() const;
    void setStoragePath(const char* path);
    const char* getVersionFileUrl() const;
    void setVersionFileUrl(const char* url);
    // The installed version ("current-version-code").
    std::string getVersion();
    void deleteVersion();
    // Lower-case hex SHA-256 the next package must have; empty checks nothing.
    void setPackageSha256(const char* digest);
    const char* getPackageSha256() const;

    // Releases the previous handler through the script engine and keeps the new one.
    void registerScriptHandler(int handler);
    void unregisterScriptHandler();
    // Seconds: the connect time-out, and the version check's limit in all and below a byte a
    // second, past which it reports errorNetwork. 0 leaves the library's own connect time-out
    // and limits the check to 10 seconds.
    void setConnectionTimeout(unsigned int seconds);
    unsigned int getConnectionTimeout() const;

    // True while a download or an unpack runs.
    bool isUpdating() const;

private:
    void handleMessage(const Helper::Message& message);
    void downloadAndUncompress();
    bool downloadPackage();
    bool uncompress();
    void setSearchPath();
    void notifyScript(const std::string& text);
    std::string temporaryPackagePath() const;
    void joinWorker();
    // False, with a log line, when another holder has the storage folder's lock.
    bool lockStorageFolder(FolderLock& lock, const char* action) const;
    void completeInterruptedUpdate();

    std::string m_storagePath;
    std::string m_version;
    std::string m_packageUrl;
    std::string m_versionFileUrl;
    std::string m_downloadedVersion;
    std::string m_packageSha256;
    CURL* m_curl = nullptr;
    Helper* m_helper = nullptr;
    std::thread m_worker;
    // Held from update's start until its outcome is handled.
    FolderLock m_storageLock;
    std::atomic<bool> m_isUpdating{false};
    std::atomic<bool> m_isStopping{false};
    unsigned int m_connectionTimeout = 0;
    int m_scriptHandler = 0;
};

} // namespace engine2d::extension

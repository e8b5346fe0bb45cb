/*
 * Compares a fetched version text with the installed one, downloads a zip package when they differ
 * and has it unpacked into the storage folder. The main thread checks the version, takes the
 * folder lock and starts a worker thread, which reuses the check's transfer for the download and
 * then unpacks. The worker touches neither the stored defaults nor the script: it posts messages
 * to the helper, whose per-frame update passes them in posting order to handleMessage on the main
 * thread. The message marked as ending the update releases the folder lock, and only then can the
 * next update start.
 */
#include "extension/assets_manager/AssetsManager.h"

#include "core/base/SGScriptEngineHolder.h"
#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "core/user_default/SGUserDefault.h"
#include "extension/assets_manager/update_archive.h"
#include "services/network/curl_support.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine2d::extension
{

namespace
{

constexpr const char* kCurrentVersionKey = "current-version-code";
// Names the version whose package is on disk but not yet unpacked. When the server still offers
// that version, the worker skips the download and unpacks the file it has.
constexpr const char* kDownloadedVersionKey = "downloaded-version-code";
constexpr const char* kTemporaryPackageName = "engine2d-update-temp-package.zip";
// A version file is a short text; more than this is no version file.
constexpr size_t kMaxVersionFileBytes = 64 * 1024;
// Limits both the download and the read back, since uncompress loads the whole package into one
// buffer.
constexpr size_t kMaxPackageBytes = 512u * 1024u * 1024u;
// The version check blocks the main thread: without a connection time-out set it gives up after
// this many seconds in all, or as many seconds without a byte.
constexpr long kDefaultCheckSeconds = 10;

// Null when no services are current, so callers must test it. The helper asks again in its
// destructor instead of keeping the pointer.
SGScheduler* currentScheduler()
{
    DirectorServices* services = DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

// The storage folder a script names, ending in "/": a relative one lies in the writable
// folder, never in the current folder of the process.
std::string storageFolder(const char* path)
{
    std::string text = SGFileUtils::sharedFileUtils()->writablePathFor(path != nullptr ? path : "");
    // An empty path stays empty, since a slash added to it would name the root folder. Other paths
    // need the slash because file names are appended to them directly.
    if (!text.empty() && text.back() != '/')
    {
        text += '/';
    }
    return text;
}

const char* errorText(int code)
{
    switch (code)
    {
    case AssetsManager::kCreateFile:
        return "errorCreateFile";
    case AssetsManager::kNetwork:
        return "errorNetwork";
    case AssetsManager::kNoNewVersion:
        return "errorNoNewVersion";
    case AssetsManager::kUncompress:
        return "errorUncompress";
    default:
        return "errorUnknown";
    }
}

// libcurl may deliver the text in several pieces, so each one is appended. Returning fewer bytes
// than offered makes libcurl end the transfer with a write error, which checkUpdate reports as a
// network error.
size_t appendToString(char* data, size_t size, size_t count, void* target)
{
    auto* text = static_cast<std::string*>(target);
    const size_t length = size * count;
    // The subtraction cannot wrap, because the text never grows past the limit. With 65000 bytes
    // held, 536 more are taken and 537 are refused.
    if (length > kMaxVersionFileBytes - text->size())
    {
        return 0;
    }
    text->append(data, length);
    return length;
}

// Belongs to one downloadPackage call and lives on its stack. Both callbacks receive its address
// and run on the worker thread inside curl_easy_perform.
struct DownloadState
{
    FILE* file = nullptr;
    size_t written = 0;
    // No percentage equals -1, so the first report is posted even when it is 0.
    int lastPercent = -1;
    AssetsManager::Helper* helper = nullptr;
    const std::atomic<bool>* isStopping = nullptr;
};

size_t appendToFile(char* data, size_t size, size_t count, void* target)
{
    auto* state = static_cast<DownloadState*>(target);
    const size_t length = size * count;
    if (length > kMaxPackageBytes - state->written)
    {
        SGLogError("AssetsManager: the package passes %zu bytes; download stopped",
                    kMaxPackageBytes);
        return 0;
    }
    state->written += length;
    // A short write, as on a full disk, returns less than libcurl offered and so ends the download
    // with an error.
    return std::fwrite(data, 1, length, state->file);
}

int reportProgress(void* target, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* state = static_cast<DownloadState*>(target);
    // Until the server tells the size the share is unknown: 0.
    const int percent = total > 0 ? static_cast<int>(now * 100 / total) : 0;
    // Only a changed percentage is posted. libcurl calls this far more often than once per
    // percent, and the helper handles one message per frame, so repeats would delay the outcome.
    // At 50 of 200 bytes the value is 25, and it is posted once.
    if (percent != state->lastPercent)
    {
        state->lastPercent = percent;
        state->helper->post({AssetsManager::Helper::Message::kProgress, percent});
    }
    // A non-zero result makes libcurl abort the transfer; this is how the destructor gets a
    // running download to end.
    return *state->isStopping ? 1 : 0;
}

std::string sha256OfFile(const std::vector<unsigned char>& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        // High half first, then the low half: byte 171 gives 171 >> 4 = 10, "a", and 171 & 15 =
        // 11, "b". The 32 bytes of a SHA-256 become 64 lower-case characters, the form
        // setPackageSha256 keeps.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

} // namespace

AssetsManager::Helper::Helper(AssetsManager* manager) : m_manager(manager)
{
    // Without a scheduler nothing drains the list, and posted messages stay in it.
    if (SGScheduler* scheduler = currentScheduler())
    {
        scheduler->scheduleUpdateForTarget(this, 0, false);
        m_isScheduled = true;
    }
}

AssetsManager::Helper::~Helper()
{
    if (m_isScheduled)
    {
        if (SGScheduler* scheduler = currentScheduler())
        {
            scheduler->unscheduleUpdateForTarget(this);
        }
    }
}

// Called from the worker and from the main thread; the mutex guards the list between them and
// update.
void AssetsManager::Helper::post(Message message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_messages.push_back(message);
}

void AssetsManager::Helper::update(float)
{
    // The message is copied out and the lock dropped before it is handled. Handling can run a
    // script, and a script that calls checkUpdate can post again, which would deadlock on a mutex
    // still held here.
    Message message;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_messages.empty())
        {
            return;
        }
        message = m_messages.front();
        m_messages.pop_front();
    }
    m_manager->handleMessage(message);
}

AssetsManager::AssetsManager(const char* packageUrl, const char* versionFileUrl,
                             const char* storagePath)
    : m_storagePath(storageFolder(storagePath)),
      m_packageUrl(packageUrl != nullptr ? packageUrl : ""),
      m_versionFileUrl(versionFileUrl != nullptr ? versionFileUrl : ""), m_helper(new Helper(this))
{
    completeInterruptedUpdate();
}

AssetsManager::~AssetsManager()
{
    // The order matters: the flag ends a running download, the join waits for the worker, and only
    // then may the transfer and the helper go, since the worker uses both. An unpack does not look
    // at the flag, so the join waits until it is done.
    m_isStopping = true;
    joinWorker();
    if (m_curl != nullptr)
    {
        curl_easy_cleanup(m_curl);
    }
    m_helper->release();
    unregisterScriptHandler();
}

bool AssetsManager::lockStorageFolder(FolderLock& lock, const char* action) const
{
    std::string error;
    switch (lock.acquire(m_storagePath, kStorageLockFileName, error))
    {
    case FolderLock::Result::kAcquired:
        return true;
    case FolderLock::Result::kBusy:
        SGLogError("AssetsManager: the storage folder %s is in use by another update; %s",
                    m_storagePath.c_str(), action);
        return false;
    case FolderLock::Result::kFailed:
        // A folder that cannot hold the lock file cannot hold the update either: nothing can
        // race there, and what follows fails with its own error.
        break;
    }
    return true;
}

void AssetsManager::completeInterruptedUpdate()
{
    // An update that a process stopped after its commit is put in place before anything reads
    // the storage folder; one running now in another manager completes it itself.
    FolderLock lock;
    if (m_storagePath.empty() ||
        !lockStorageFolder(lock, "its interrupted update is left to that one"))
    {
        return;
    }
    std::string error;
    if (!finishInterruptedUpdate(m_storagePath, error))
    {
        SGLogError("AssetsManager: the interrupted update in %s cannot be completed: %s",
                    m_storagePath.c_str(), error.c_str());
    }
}

void AssetsManager::joinWorker()
{
    if (m_worker.joinable())
    {
        m_worker.join();
    }
}

bool AssetsManager::checkUpdate()
{
    if (m_versionFileUrl.empty())
    {
        return false;
    }
    // The running download uses the transfer and the fetched version.
    if (m_isUpdating)
    {
        SGLogError("AssetsManager: no version check while an update runs");
        return false;
    }
    // A transfer kept from an earlier check goes: each check makes its own.
    if (m_curl != nullptr)
    {
        curl_easy_cleanup(m_curl);
    }
    m_curl = extra::createTransfer();
    if (m_curl == nullptr)
    {
        return false;
    }
    // appendToString only appends, so text left from an earlier check would spoil the comparison.
    m_version.clear();
    curl_easy_setopt(m_curl, CURLOPT_URL, m_versionFileUrl.c_str());
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, appendToString);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_version);
    if (m_connectionTimeout != 0)
    {
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(m_connectionTimeout));
    }
    // A server that accepts and stays silent would otherwise freeze the game: the check ends as
    // a network error after the limit in all, or after the limit's length below a byte a second.
    const long checkSeconds =
        m_connectionTimeout != 0 ? static_cast<long>(m_connectionTimeout) : kDefaultCheckSeconds;
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, checkSeconds);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, checkSeconds);
    const CURLcode result = curl_easy_perform(m_curl);
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    // By default libcurl counts a reply such as 404 as a completed transfer, so the status is
    // tested too; otherwise an error page would pass for a new version.
    if (result != CURLE_OK || status >= 400)
    {
        SGLogError("AssetsManager: version file %s not fetched: %s (status %ld)",
                    m_versionFileUrl.c_str(), curl_easy_strerror(result), status);
        m_helper->post({Helper::Message::kError, kNetwork});
        curl_easy_cleanup(m_curl);
        m_curl = nullptr;
        return false;
    }
    if (m_version != SGUserDefault::sharedUserDefault()->getStringForKey(kCurrentVersionKey))
    {
        return true;
    }
    // Being up to date also reaches the script as an error code. The search path is set here
    // because the installed files may come from an earlier run, whose search paths this process
    // has not set.
    m_helper->post({Helper::Message::kError, kNoNewVersion});
    setSearchPath();
    return false;
}

void AssetsManager::update()
{
    // The lock stays held until the update's outcome is handled: until then the defaults do not
    // tell what is installed.
    if (m_isUpdating || m_storageLock.isHeld() || m_versionFileUrl.empty() ||
        m_packageUrl.empty() || m_packageUrl.find(".zip") == std::string::npos)
    {
        return;
    }
    if (!lockStorageFolder(m_storageLock, "update refused"))
    {
        return;
    }
    if (!checkUpdate())
    {
        // checkUpdate's own messages do not end an update, and no worker will run to post one that
        // does, so the lock is given back here.
        m_storageLock.release();
        return;
    }
    // Read on the main thread before the worker starts, which then compares this copy and leaves
    // the defaults alone.
    m_downloadedVersion =
        SGUserDefault::sharedUserDefault()->getStringForKey(kDownloadedVersionKey);
    // An earlier worker that has finished is still joinable, and assigning to a joinable
    // std::thread terminates the process.
    joinWorker();
    // Set before the thread starts; set afterwards, it could overwrite the false of a worker that
    // ended quickly.
    m_isUpdating = true;
    m_worker = std::thread(&AssetsManager::downloadAndUncompress, this);
}

// Runs on the worker thread. On each path exactly one message with endsUpdate set is posted: here
// after the unpack, or in downloadPackage when the download fails. Without it the storage lock
// would stay held.
void AssetsManager::downloadAndUncompress()
{
    if (m_downloadedVersion != m_version)
    {
        if (!downloadPackage())
        {
            m_isUpdating = false;
            return;
        }
        // Posted before the unpack, so a process stopped during it can unpack the same file next
        // time without downloading again.
        m_helper->post({Helper::Message::kRecordDownloaded, 0});
    }
    if (uncompress())
    {
        m_helper->post({Helper::Message::kSucceeded, 0, true});
    }
    else
    {
        // A package that does not unpack is downloaded again next time.
        std::remove(temporaryPackagePath().c_str());
        m_helper->post({Helper::Message::kError, kUncompress, true});
    }
    m_isUpdating = false;
}

bool AssetsManager::downloadPackage()
{
    DownloadState state;
    state.helper = m_helper;
    state.isStopping = &m_isStopping;
    state.file = std::fopen(temporaryPackagePath().c_str(), "wb");
    if (state.file == nullptr)
    {
        SGLogError("AssetsManager: %s cannot be created", temporaryPackagePath().c_str());
        m_helper->post({Helper::Message::kError, kCreateFile, true});
        return false;
    }
    curl_easy_setopt(m_curl, CURLOPT_URL, m_packageUrl.c_str());
    // The version check's limits would cut a large package short; a stopping manager still ends
    // the download through the progress callback.
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 0L);
    curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 0L);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, appendToFile);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &state);
    // libcurl calls the progress callback only when NOPROGRESS is 0, so both the percentages and
    // stopping depend on this line.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &state);
    const CURLcode result = curl_easy_perform(m_curl);
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    // The transfer still points at the local state, so it must not outlive this call.
    curl_easy_cleanup(m_curl);
    m_curl = nullptr;
    // fclose writes out what is still buffered, so its failure means an incomplete package and
    // counts as a failed download.
    const bool closed = std::fclose(state.file) == 0;
    if (result != CURLE_OK || status >= 400 || !closed)
    {
        SGLogError("AssetsManager: package %s not downloaded: %s (status %ld)",
                    m_packageUrl.c_str(), curl_easy_strerror(result), status);
        m_helper->post({Helper::Message::kError, kNetwork, true});
        return false;
    }
    return true;
}

bool AssetsManager::uncompress()
{
    std::ifstream file(temporaryPackagePath(), std::ios::binary);
    std::vector<unsigned char> bytes;
    if (file)
    {
        file.seekg(0, std::ios::end);
        // tellg gives -1 on failure; cast directly to size_t that would be a huge length, so it is
        // raised to 0 first.
        const auto size = static_cast<size_t>(std::max<std::streamoff>(0, file.tellg()));
        if (size <= kMaxPackageBytes)
        {
            bytes.resize(size);
            file.seekg(0);
            file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
        }
    }
    // One test covers a file that is missing, empty or over the limit, since the buffer stays
    // empty in each case.
    if (bytes.empty())
    {
        SGLogError("AssetsManager: package %s cannot be read", temporaryPackagePath().c_str());
        return false;
    }
    // The digest is taken from the same buffer that is unpacked, so the file is not read a second
    // time in between.
    if (!m_packageSha256.empty())
    {
        const std::string digest = sha256OfFile(bytes);
        if (digest != m_packageSha256)
        {
            SGLogError("AssetsManager: package SHA-256 %s differs from the expected %s; "
                        "nothing unpacked",
                        digest.c_str(), m_packageSha256.c_str());
            return false;
        }
    }
    std::string error;
    if (!unpackUpdateArchive(bytes.data(), bytes.size(), m_storagePath, error))
    {
        SGLogError("AssetsManager: package not unpacked into %s: %s", m_storagePath.c_str(),
                    error.c_str());
        return false;
    }
    return true;
}

void AssetsManager::handleMessage(const Helper::Message& message)
{
    SGUserDefault* defaults = SGUserDefault::sharedUserDefault();
    switch (message.kind)
    {
    // The new version is stored and flushed before the package is deleted and the script is told.
    case Helper::Message::kSucceeded:
        defaults->setStringForKey(kCurrentVersionKey, m_version);
        defaults->setStringForKey(kDownloadedVersionKey, "");
        defaults->flush();
        setSearchPath();
        std::remove(temporaryPackagePath().c_str());
        notifyScript("success");
        break;
    case Helper::Message::kRecordDownloaded:
        defaults->setStringForKey(kDownloadedVersionKey, m_version);
        defaults->flush();
        break;
    case Helper::Message::kProgress:
        notifyScript(std::to_string(message.value));
        break;
    case Helper::Message::kError:
        // The worker has deleted the package, so the record of it must go as well; otherwise the
        // next update would skip the download and find no file.
        if (message.value == kUncompress)
        {
            defaults->setStringForKey(kDownloadedVersionKey, "");
            defaults->flush();
        }
        notifyScript(errorText(message.value));
        break;
    default:
        break;
    }
    // Released after the script has been told, so an update() called from within the handler for
    // this message returns without starting.
    if (message.endsUpdate)
    {
        m_storageLock.release();
    }
}

void AssetsManager::setSearchPath()
{
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    // Keeps repeated calls from adding the folder twice. A folder set earlier through
    // setStoragePath is not taken out.
    if (std::find(paths.begin(), paths.end(), m_storagePath) != paths.end())
    {
        return;
    }
    paths.insert(paths.begin(), m_storagePath);
    files->setSearchPaths(paths);
}

void AssetsManager::notifyScript(const std::string& text)
{
    // 0 stands for no handler. Progress arrives as bare digits such as "42", outcomes as words.
    if (m_scriptHandler == 0)
    {
        return;
    }
    if (SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine())
    {
        engine->handleGenericEvent(m_scriptHandler, text.c_str(), nullptr, nullptr);
    }
}

std::string AssetsManager::temporaryPackagePath() const
{
    return m_storagePath + kTemporaryPackageName;
}

// The pointer leads into the member string and holds until the URL is set again or the manager
// goes; the other text getters work alike.
const char* AssetsManager::getPackageUrl() const
{
    return m_packageUrl.c_str();
}

void AssetsManager::setPackageUrl(const char* url)
{
    m_packageUrl = url != nullptr ? url : "";
}

const char* AssetsManager::getStoragePath() const
{
    return m_storagePath.c_str();
}

void AssetsManager::setStoragePath(const char* path)
{
    m_storagePath = storageFolder(path);
    completeInterruptedUpdate();
}

const char* AssetsManager::getVersionFileUrl() const
{
    return m_versionFileUrl.c_str();
}

void AssetsManager::setVersionFileUrl(const char* url)
{
    m_versionFileUrl = url != nullptr ? url : "";
}

std::string AssetsManager::getVersion()
{
    return SGUserDefault::sharedUserDefault()->getStringForKey(kCurrentVersionKey);
}

// Any non-empty version file then differs from the stored text, so the next check reports an
// update.
void AssetsManager::deleteVersion()
{
    SGUserDefault::sharedUserDefault()->setStringForKey(kCurrentVersionKey, "");
}

void AssetsManager::setPackageSha256(const char* digest)
{
    m_packageSha256 = digest != nullptr ? digest : "";
    std::transform(m_packageSha256.begin(), m_packageSha256.end(), m_packageSha256.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

const char* AssetsManager::getPackageSha256() const
{
    return m_packageSha256.c_str();
}

void AssetsManager::registerScriptHandler(int handler)
{
    unregisterScriptHandler();
    m_scriptHandler = handler;
}

void AssetsManager::unregisterScriptHandler()
{
    releaseScriptHandler(m_scriptHandler);
    m_scriptHandler = 0;
}

// Takes effect at the next checkUpdate. The download reuses that check's transfer and so keeps its
// connect time-out, while the limits on total time and speed are lifted.
void AssetsManager::setConnectionTimeout(unsigned int seconds)
{
    m_connectionTimeout = seconds;
}

unsigned int AssetsManager::getConnectionTimeout() const
{
    return m_connectionTimeout;
}

// Turns false when the worker is done, which can be some frames before the outcome is handled and
// update() accepts a new start.
bool AssetsManager::isUpdating() const
{
    return m_isUpdating;
}

} // namespace engine2d::extension

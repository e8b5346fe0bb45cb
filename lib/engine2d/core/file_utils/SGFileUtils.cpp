/*
 * Finds and reads the program's files. A read through getFileData tries the writable pak, then the
 * bundle pak, then the disk, where a relative name is resolved through the lookup dictionary, the
 * search paths and the resolution folders. Resolved paths are cached, and the cache belongs to the
 * thread that made the object, while a mutex guards pak mounting and pak reads so that they can
 * run beside each other. One shared instance is made on first use, and paks can be mounted only
 * once an opener is installed.
 */
#include "core/file_utils/SGFileUtils.h"

#include "core/archives/ZipArchive.h"
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/DebugLogSink.h"
#include "core/log/SGLog.h"
#include "core/support/zip_utils.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <typeinfo>

namespace engine2d
{

namespace
{

SGFileUtils* sharedInstance = nullptr;
bool isPopupNotifyOn = true;
// Not tied to the shared instance: it stays installed when purgeFileUtils deletes that.
PakOpener pakOpener = nullptr;

// Changes A to Z alone, whatever the locale, so the bytes of UTF-8 characters outside ASCII pass
// through intact.
std::string toLowerAscii(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Reads a whole regular file; empty for anything else, an empty file or a failed read.
ByteBuffer readWholeFile(const std::string& path, const char* mode)
{
    // The deleter closes the stream on every return below, and it is not called for a null stream.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), mode), std::fclose);
    if (!file)
    {
        return ByteBuffer();
    }
    // The size is taken from the open stream rather than the path, so it belongs to the very file
    // being read even if the path is replaced meanwhile. The regular-file test matters because
    // opening a folder for reading can succeed.
    struct stat info = {};
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0)
    {
        return ByteBuffer();
    }
    const size_t length = static_cast<size_t>(info.st_size);
    ByteBuffer buffer = ByteBuffer::allocate(length);
    // The length is above 0 here, so an empty buffer can only mean that memory ran out.
    if (buffer.empty())
    {
        SGLogError("SGFileUtils: cannot allocate %zu bytes for %s", length, path.c_str());
        return buffer;
    }
    // A file that shrank since fstat gives what is there.
    buffer.truncate(std::fread(buffer.data(), 1, length, file.get()));
    return buffer;
}

// The debug log writes "qdebug.log" into the writable folder.
void tellLogSinkTheWritableFolder(SGFileUtils& fileUtils)
{
    DebugLogSink::getInstance()->setLogFilePath(fileUtils.getWritablePath() + "qdebug.log");
}

// A pak that fails to open is kept: it holds no entries, so every read falls through. A pak
// that is simply not there is the usual case before the first download and goes unreported.
std::unique_ptr<MountedPak> openPackage(const std::string& path, const char* slot)
{
    // Null leaves the slot free, so a later mountPackages call can try again once an opener is
    // installed.
    if (pakOpener == nullptr)
    {
        SGLogError("SGFileUtils: no pak opener installed; %s pak %s not mounted", slot,
                   path.c_str());
        return nullptr;
    }
    std::unique_ptr<MountedPak> package = pakOpener(path);
    const int result = package->open();
    struct stat info = {};
    // errno is read only when stat has just failed, so it holds the reason for that failure.
    const bool isMissing = ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
    if (result != MountedPak::kResultOk && !isMissing)
    {
        SGLogLoadFailure((std::string(slot) + " pak").c_str(), path,
                         package->describeOpenFailure(result) +
                             "; its files are read from the disk instead");
    }
    return package;
}

// Splits at the last "/": the folder part keeps the "/", no "/" gives an empty folder.
void splitAtLastSlash(const std::string& path, std::string& folder, std::string& file)
{
    // "ui/icons/a.png" splits into "ui/icons/" and "a.png".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        folder.clear();
        file = path;
        return;
    }
    folder = path.substr(0, slash + 1);
    file = path.substr(slash + 1);
}

} // namespace

// The pointer is stored before init runs, so a call to this function from within init gets the
// same instance instead of making a second. The log sink is told last, when the writable path can
// be asked of a finished object.
SGFileUtils* SGFileUtils::sharedFileUtils()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = createPlatformFileUtils();
        sharedInstance->init();
        tellLogSinkTheWritableFolder(*sharedInstance);
    }
    return sharedInstance;
}

// Pointers obtained from sharedFileUtils dangle after this; the next call there makes a new
// instance with an empty cache, default search settings and no paks mounted.
void SGFileUtils::purgeFileUtils()
{
    delete sharedInstance;
    sharedInstance = nullptr;
    isPopupNotifyOn = true;
}

// Must run before mountPackages, which leaves its slots empty without an opener. Paks already
// mounted are unaffected.
void SGFileUtils::setPakOpener(PakOpener opener)
{
    pakOpener = opener;
}

// The constructing thread becomes the owner, the one fullPathForFilename expects for relative
// names.
SGFileUtils::SGFileUtils() : m_ownerThread(std::this_thread::get_id())
{
}

SGFileUtils::~SGFileUtils()
{
    unmountPackages();
}

uint32_t SGFileUtils::getClassTypeInfo() const
{
    static const uint32_t id = hashTypeInfoName(typeid(SGFileUtils));
    return id;
}

// A cached path is returned without another look at the disk, so call this when files have been
// added, moved or removed and names should be searched for again.
void SGFileUtils::purgeCachedEntries()
{
    m_fullPathCache.clear();
}

// The mode applies to the disk alone. Any pak result other than kResultOk, a failed read included,
// moves on to the next source, so a damaged entry in the writable pak can still be answered by the
// bundle or the disk.
ByteBuffer SGFileUtils::getFileData(const char* fileName, const char* mode)
{
    if (fileName == nullptr || *fileName == '\0')
    {
        return ByteBuffer();
    }
    {
        // The inner block ends the lock before the disk read, so a slow disk does not hold up pak
        // reads on other threads.
        std::lock_guard<std::mutex> lock(m_pakMutex);
        if (m_writablePak != nullptr || m_bundlePak != nullptr)
        {
            // Entries are stored under lower-case names.
            const std::string key = toLowerAscii(fileName);
            ByteBuffer bytes;
            int result = MountedPak::kResultNotFound;
            if (m_writablePak != nullptr)
            {
                result = m_writablePak->readFile(key, bytes);
            }
            if (result != MountedPak::kResultOk && m_bundlePak != nullptr)
            {
                result = m_bundlePak->readFile(key, bytes);
            }
            if (result == MountedPak::kResultOk)
            {
                // An empty entry reads as no file, the same as an empty file on the disk.
                return bytes;
            }
        }
    }
    return getRawFileData(fileName, mode);
}

// Meant for a name whose read has just come back empty. The name is lower-cased for the pak test,
// as getFileData does, but kept as given for the disk.
std::string SGFileUtils::describeReadFailure(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_pakMutex);
        if (isFileInPak(toLowerAscii(path)))
        {
            return "empty pak entry";
        }
    }
    // A relative name is looked at where the search found it, as getFileData reads it.
    const std::string cause = SGDescribeUnreadFile(fullPathForFilename(path));
    return cause.empty() ? "read failed" : cause;
}

// Loads the whole archive into memory for one member, so repeated calls read the zip again each
// time. A failure to read the archive, open it, find the member or inflate it is logged under the
// zip's path.
ByteBuffer SGFileUtils::getFileDataFromZip(const char* zipFilePath, const char* fileName)
{
    if (zipFilePath == nullptr || *zipFilePath == '\0' || fileName == nullptr)
    {
        return ByteBuffer();
    }
    // The path is opened as given, without the search paths, so a relative one starts at the
    // working directory. The bytes live until the function returns, which keeps the pointer given
    // to the archive valid through readMember.
    const ByteBuffer bytes = readWholeFile(zipFilePath, "rb");
    if (bytes.empty())
    {
        SGLogUnreadFile("SGFileUtils", zipFilePath);
        return ByteBuffer();
    }
    ZipArchive archive;
    std::string error;
    ByteBuffer data;
    const ZipMember* member = nullptr;
    if (!archive.open(bytes.data(), bytes.size(), error))
    {
        SGLogLoadFailure("SGFileUtils", zipFilePath, error);
    }
    else if ((member = archive.findMember(fileName)) == nullptr)
    {
        SGLogLoadFailure("SGFileUtils", zipFilePath,
                         std::string("it has no entry \"") + fileName + "\"");
    }
    else if (!archive.readMember(*member, kMaxInflatedBytes, data, error))
    {
        SGLogLoadFailure("SGFileUtils", zipFilePath, error);
    }
    return data;
}

// Tries every resolution folder in one search path before going to the next, so an earlier search
// path wins even when a later one has a better resolution. When nothing is found the name comes
// back unchanged, and opening it then goes by the working directory.
std::string SGFileUtils::fullPathForFilename(const std::string& fileName)
{
    if (isAbsolutePath(fileName))
    {
        return fileName;
    }
    // The cache and the search lists have no lock, so relative names stay on the owner thread.
    // Absolute names have already returned and may come from any thread. The check vanishes in
    // builds with NDEBUG.
    assert(std::this_thread::get_id() == m_ownerThread &&
           "relative names are resolved on the thread that made the file utilities");
    const auto cached = m_fullPathCache.find(fileName);
    if (cached != m_fullPathCache.end())
    {
        return cached->second;
    }
    const std::string newName = lookupFilename(fileName);
    for (const std::string& searchPath : m_effectiveSearchPaths)
    {
        for (const std::string& resolutionFolder : m_resolutionFolders)
        {
            std::string path = pathForFilename(newName, resolutionFolder, searchPath);
            if (!path.empty())
            {
                // Stored under the name asked for, not the one from the lookup dictionary, so the
                // next request skips both steps. Misses are not stored, so a file that appears
                // later is found.
                m_fullPathCache[fileName] = path;
                return path;
            }
        }
    }
    return fileName;
}

// Installs the "filenames" table of a lookup file whose "metadata" gives version 1. A file that
// cannot be loaded, or one with other metadata, leaves the present table in place without a log
// line.
void SGFileUtils::loadFilenameLookupDictionaryFromFile(const std::string& fileName)
{
    const std::string fullPath = fullPathForFilename(fileName);
    if (fullPath.empty())
    {
        return;
    }
    SGDictionary* dictionary = createDictionaryFromFile(fullPath);
    if (dictionary == nullptr)
    {
        return;
    }
    // The cast turns an entry of another type into null, so a malformed file is caught by the null
    // tests below.
    SGDictionary* metadata = dynamic_cast<SGDictionary*>(dictionary->objectForKey("metadata"));
    SGDictionary* fileNames = dynamic_cast<SGDictionary*>(dictionary->objectForKey("filenames"));
    if (metadata != nullptr && metadata->valueForKey("version")->intValue() == 1)
    {
        if (fileNames != nullptr)
        {
            setFilenameLookupDictionary(fileNames);
        }
        else
        {
            SGLogError("SGFileUtils: lookup file %s has no \"filenames\" dictionary",
                       fullPath.c_str());
        }
    }
    // The dictionary is released here on every path after the null check, so an early return added
    // above would leak it.
    dictionary->release();
}

// Cached paths were found through the old table, so they go with it. With a null dictionary, names
// are looked up as given.
void SGFileUtils::setFilenameLookupDictionary(SGDictionary* dictionary)
{
    m_fullPathCache.clear();
    m_lookupDictionary.reset(dictionary);
}

// Puts the looked-up name in the folder of the other file: "a.png" beside "ui/menu.plist" gives
// "ui/a.png". The disk is not checked. The characters belong to the SGString made here, so the
// caller must not free them and should copy what it wants to keep.
const char* SGFileUtils::fullPathFromRelativeFile(const std::string& fileName,
                                                  const std::string& relativeFile)
{
    const size_t slash = relativeFile.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : relativeFile.substr(0, slash + 1);
    return SGString::create(folder + lookupFilename(fileName))->getCString();
}

// Ends each folder with "/" and makes sure the plain folder is tried too, last unless the caller
// placed it: "hd" and "sd/" become "hd/", "sd/" and "".
void SGFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& orders)
{
    m_fullPathCache.clear();
    m_resolutionFolders.clear();
    bool hasEmptyFolder = false;
    for (const std::string& order : orders)
    {
        if (order.empty())
        {
            hasEmptyFolder = true;
            m_resolutionFolders.push_back(order);
        }
        else
        {
            m_resolutionFolders.push_back(order.back() == '/' ? order : order + "/");
        }
    }
    if (!hasEmptyFolder)
    {
        m_resolutionFolders.push_back(std::string());
    }
}

void SGFileUtils::addSearchResolutionsOrder(const std::string& order)
{
    m_resolutionFolders.push_back(order);
}

const std::vector<std::string>& SGFileUtils::getSearchResolutionsOrder()
{
    return m_resolutionFolders;
}

// Replaces the whole list, including the root entry that init added; updateSearchPaths still puts
// a non-empty search root at the end of the paths actually searched.
void SGFileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_fullPathCache.clear();
    m_searchPaths = paths;
    updateSearchPaths();
}

const std::vector<std::string>& SGFileUtils::getSearchPaths()
{
    return m_searchPaths;
}

std::string SGFileUtils::getCachePath()
{
    return m_cachePathOverride.empty() ? getWritablePath() : m_cachePathOverride;
}

// An empty name stays empty, so it cannot turn into the writable folder itself.
std::string SGFileUtils::writablePathFor(const std::string& name)
{
    if (name.empty() || isAbsolutePath(name))
    {
        return name;
    }
    return getWritablePath() + name;
}

// Null removes the override. The log sink is told again because its file path was built from the
// previous folder.
void SGFileUtils::setWritablePath(const char* path)
{
    m_writablePathOverride = path != nullptr ? path : "";
    tellLogSinkTheWritableFolder(*this);
}

void SGFileUtils::setCachePath(const char* path)
{
    m_cachePathOverride = path != nullptr ? path : "";
}

// Only a leading "/" counts, so an empty path or one with a drive letter is relative.
bool SGFileUtils::isAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

void SGFileUtils::setPopupNotify(bool isNotify)
{
    isPopupNotifyOn = isNotify;
}

bool SGFileUtils::isPopupNotify()
{
    return isPopupNotifyOn;
}

// Both lists need an entry, as fullPathForFilename tries no path when either is empty; the empty
// resolution folder stands for the plain folder.
bool SGFileUtils::init()
{
    m_searchPaths.push_back(m_searchRoot);
    m_resolutionFolders.push_back(std::string());
    updateSearchPaths();
    return true;
}

// A missing entry, one that is not a string or an empty string leaves the name as it was.
std::string SGFileUtils::lookupFilename(const std::string& fileName)
{
    if (m_lookupDictionary)
    {
        const SGString* name = dynamic_cast<SGString*>(m_lookupDictionary->objectForKey(fileName));
        if (name != nullptr && name->length() > 0)
        {
            return name->getString();
        }
    }
    return fileName;
}

// The resolution folder goes between the name's own folder and the file: "ui/a.png" with "hd/"
// under "/data/res/" gives "/data/res/ui/hd/a.png". The parts are joined as they are, so each
// non-empty folder must end with "/".
std::string SGFileUtils::pathForFilename(const std::string& fileName,
                                         const std::string& resolutionFolder,
                                         const std::string& searchPath)
{
    std::string folder;
    std::string file;
    splitAtLastSlash(fileName, folder, file);
    return pathIfExists(searchPath + folder + resolutionFolder, file);
}

// An empty result means not found, which fullPathForFilename takes as the sign to go on searching.
std::string SGFileUtils::pathIfExists(const std::string& folder, const std::string& fileName)
{
    const std::string path = folder + fileName;
    return isFileExist(path) ? path : std::string();
}

SGDictionary* SGFileUtils::createDictionaryFromFile(const std::string& path)
{
    return nullptr;
}

bool SGFileUtils::writeDictionaryToFile(SGDictionary* dictionary, const std::string& path)
{
    return false;
}

SGArray* SGFileUtils::createArrayFromFile(const std::string& path)
{
    return nullptr;
}

// A null name skips its slot, and a filled slot is kept. A pak that failed to open fills its slot
// as well, so trying it again, or switching to another pak, needs unmountPackages first.
void SGFileUtils::mountPackages(const char* bundlePakName, const char* writablePakPath)
{
    // Resolved before the lock: resolution may read the disk and needs no pak.
    const std::string bundlePath =
        bundlePakName != nullptr ? fullPathForFilename(bundlePakName) : std::string();
    const std::string writablePath =
        writablePakPath != nullptr ? fullPathForFilename(writablePakPath) : std::string();
    std::lock_guard<std::mutex> lock(m_pakMutex);
    if (bundlePakName != nullptr && m_bundlePak == nullptr)
    {
        m_bundlePak = openPackage(bundlePath, "bundle");
    }
    if (writablePakPath != nullptr && m_writablePak == nullptr)
    {
        m_writablePak = openPackage(writablePath, "writable");
    }
}

// Tries the exact name, then the whole name in lower case, folders included: "UI/A.png" is
// followed by "ui/a.png". An empty file counts as a miss and leads to the second try as well.
ByteBuffer SGFileUtils::getRawFileData(const char* fileName, const char* mode)
{
    if (fileName == nullptr || *fileName == '\0')
    {
        return ByteBuffer();
    }
    const char* openMode = mode != nullptr ? mode : "rb";
    ByteBuffer data = readWholeFile(fullPathForFilename(fileName), openMode);
    if (data.empty())
    {
        data = readWholeFile(fullPathForFilename(toLowerAscii(fileName)), openMode);
    }
    return data;
}

// Returns 0 on success and -1 otherwise. Relative names are taken inside the writable folder, not
// through the search paths, and a missing source gives -1 without a log line.
int SGFileUtils::renameFile(const std::string& fromName, const std::string& toName)
{
    const std::string from = writablePathFor(fromName);
    const std::string to = writablePathFor(toName);
    if (!isFileExist(from))
    {
        return -1;
    }
    // rename replaces an existing target in one step, so the target is never missing in
    // between, as it would be if it were removed first.
    if (std::rename(from.c_str(), to.c_str()) != 0)
    {
        SGLogError("SGFileUtils: cannot move %s to %s", from.c_str(), to.c_str());
        return -1;
    }
    return 0;
}

// Relative search paths hang off the root, so the effective list is rebuilt and paths cached under
// the old root are dropped.
void SGFileUtils::setSearchRootPath(const char* path)
{
    m_searchRoot = path != nullptr ? path : "";
    m_fullPathCache.clear();
    updateSearchPaths();
}

// The new path is searched after those already listed but before the search root, which
// updateSearchPaths puts last.
void SGFileUtils::addSearchPath(const char* path)
{
    if (path == nullptr || *path == '\0')
    {
        return;
    }
    m_searchPaths.push_back(path);
    updateSearchPaths();
}

// Waits for a pak read in progress, since getFileData holds the same mutex. Later reads go
// straight to the disk.
void SGFileUtils::unmountPackages()
{
    std::lock_guard<std::mutex> lock(m_pakMutex);
    m_bundlePak.reset();
    m_writablePak.reset();
}

// Gives the place of an uncompressed entry, so it can be read straight from the pak file.
// isFromWritable names the pak that gave the answer; with no pak mounted it is left untouched and
// the result is -1. The name is passed on as given, so it must already be in lower case to match
// the stored names.
int SGFileUtils::getPackageEntryOffset(const std::string& name, int32_t& offset,
                                       bool& isFromWritable)
{
    int result = -1;
    if (m_writablePak != nullptr)
    {
        isFromWritable = true;
        result = m_writablePak->getEntryOffset(name, offset);
        // A compressed entry in the writable pak is an update of the bundle's entry: the
        // bundle's would be stale, so the caller is told to read the entry through getFileData.
        if (result == MountedPak::kResultOk || result == MountedPak::kResultCompressed)
        {
            return result;
        }
    }
    if (m_bundlePak != nullptr)
    {
        isFromWritable = false;
        return m_bundlePak->getEntryOffset(name, offset);
    }
    return result;
}

// Takes no lock itself: describeReadFailure calls it with m_pakMutex held, and std::mutex must not
// be locked twice by one thread.
bool SGFileUtils::isFileInPak(const std::string& name)
{
    return (m_writablePak != nullptr && m_writablePak->hasFile(name)) ||
           (m_bundlePak != nullptr && m_bundlePak->hasFile(name));
}

std::vector<std::string> SGFileUtils::foldersInSearchPaths(const std::string& folderName)
{
    std::vector<std::string> folders;
    for (const std::string& searchPath : m_effectiveSearchPaths)
    {
        const std::string folder = pathOnDisk(searchPath + folderName);
        // The root can occur twice among the effective paths, once from init and once from
        // updateSearchPaths, so repeats are dropped. The order of the search is kept.
        if (directoryExists(folder) &&
            std::find(folders.begin(), folders.end(), folder) == folders.end())
        {
            folders.push_back(folder);
        }
    }
    return folders;
}

std::string SGFileUtils::pathOnDisk(const std::string& path)
{
    return path;
}

const std::vector<std::string>& SGFileUtils::getEffectiveSearchPaths() const
{
    return m_effectiveSearchPaths;
}

size_t SGFileUtils::getFullPathCacheSize() const
{
    return m_fullPathCache.size();
}

const std::string& SGFileUtils::getWritablePathOverride() const
{
    return m_writablePathOverride;
}

const std::string& SGFileUtils::getCachePathOverride() const
{
    return m_cachePathOverride;
}

// Builds the list that is really searched from the root and the given paths. Root "/data/app" with
// "res/" and "/sd/" gives "/data/app/res/", "/sd/" and "/data/app/". Only the root gets a missing
// "/" added; the other paths are used as given. Run it after any change to either input.
void SGFileUtils::updateSearchPaths()
{
    if (!m_searchRoot.empty() && m_searchRoot.back() != '/' && m_searchRoot.back() != '\\')
    {
        m_searchRoot += "/";
    }
    m_effectiveSearchPaths.clear();
    for (const std::string& path : m_searchPaths)
    {
        m_effectiveSearchPaths.push_back(isAbsolutePath(path) ? path : m_searchRoot + path);
    }
    if (!m_searchRoot.empty())
    {
        m_effectiveSearchPaths.push_back(m_searchRoot);
    }
}

} // namespace engine2d

#pragma once

#include "core/base/Retained.h"
#include "core/base/TypeInfo.h"
#include "core/file_io/ByteBuffer.h"
#include "core/file_io/MountedPak.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine2d
{

class SGArray;
class SGDictionary;

// Turns resource names into paths and paths into bytes: search folders, resolution
// sub-folders, a file-name lookup dictionary, a cache of resolved paths, and up to two
// mounted paks (one in the writable folder, one shipped with the bundle) that every read
// consults before the disk. The platform subclass knows where the folders are.
//
// Main thread only, except getFileData and getRawFileData, which worker threads may call with
// absolute paths: pak reads are serialised by the pak mutex, and absolute paths never touch
// the lists or the cache.
class SGFileUtils : public TypeInfo
{
public:
    // The shared instance, created (platform subclass) and initialised on first use.
    static SGFileUtils* sharedFileUtils();
    // Destroys the shared instance (unmounting its paks) and sets the popup-notify flag back
    // to true; the next sharedFileUtils builds a new one. Tests call it between cases.
    static void purgeFileUtils();
    // What mountPackages opens paks with: the pak library's opener, which the program installs
    // at launch (null removes it). It outlives purgeFileUtils. Main thread only.
    static void setPakOpener(PakOpener opener);

    virtual ~SGFileUtils();

    SGFileUtils(const SGFileUtils&) = delete;
    SGFileUtils& operator=(const SGFileUtils&) = delete;

    // hashTypeInfoName of this class, computed once.
    uint32_t getClassTypeInfo() const override;

    virtual void purgeCachedEntries();

    // The whole file: the writable pak's entry, else the bundle pak's (both looked up with the
    // name lower-cased), else getRawFileData with the name as given. Empty for a missing or
    // empty file. Any thread, with absolute paths off the main one.
    virtual ByteBuffer getFileData(const char* fileName, const char* mode);
    // The uncompressed bytes of the member named exactly `fileName` of the zip archive at
    // `zipFilePath` (read from the disk); empty for a missing or empty member.
    virtual ByteBuffer getFileDataFromZip(const char* zipFilePath, const char* fileName);

    // The first existing candidate over the search paths (outer) and resolution folders
    // (inner), cached under the name; the name unchanged when nothing exists or it is absolute.
    virtual std::string fullPathForFilename(const std::string& fileName);
    // Reads a lookup dictionary file ("metadata" with "version" 1, and "filenames"); any other
    // file leaves the lookup dictionary as it was.
    virtual void loadFilenameLookupDictionaryFromFile(const std::string& fileName);
    // Retains the dictionary (null allowed) and clears the cache.
    virtual void setFilenameLookupDictionary(SGDictionary* dictionary);
    // The folder of `relativeFile` followed by the looked-up name, as the text of an
    // autoreleased string: valid until the current autorelease pool drains.
    virtual const char* fullPathFromRelativeFile(const std::string& fileName,
                                                 const std::string& relativeFile);

    virtual void setSearchResolutionsOrder(const std::vector<std::string>& orders);
    // Appended as given: no "/" added, and the cache stays.
    virtual void addSearchResolutionsOrder(const std::string& order);
    virtual const std::vector<std::string>& getSearchResolutionsOrder();
    virtual void setSearchPaths(const std::vector<std::string>& paths);
    // The paths as they were passed in, not the effective ones.
    virtual const std::vector<std::string>& getSearchPaths();

    // Folders ending in "/".
    virtual std::string getWritablePath() = 0;
    // The cache override when set, else the writable folder.
    virtual std::string getCachePath();
    // Where a file named by a script or a caller is written: a relative name in the writable
    // folder, never in the current folder of the process (which may belong to anything); an
    // absolute path, or the empty text, as it is. Every writer of a file by name goes through it.
    std::string writablePathFor(const std::string& name);
    // Null stores the empty text (no override). Also points the debug log file into the
    // writable folder.
    virtual void setWritablePath(const char* path);
    virtual void setCachePath(const char* path);

    virtual bool isFileExist(const std::string& path) = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    // The folders on disk named folderName below each search folder, in search order: where
    // the bundle and the downloads keep files that are used as a folder (the fonts).
    std::vector<std::string> foldersInSearchPaths(const std::string& folderName);
    // Where a path lies on disk: as it is here; the platform puts relative paths in the
    // folder its relative search folders are read from.
    virtual std::string pathOnDisk(const std::string& path);
    // True when the path begins with "/".
    virtual bool isAbsolutePath(const std::string& path);

    virtual void setPopupNotify(bool isNotify);
    virtual bool isPopupNotify();

    // Adds the search root (empty at this time) and the empty resolution folder.
    virtual bool init();

    // The name the lookup dictionary gives for `fileName` when it holds a non-empty one.
    virtual std::string lookupFilename(const std::string& fileName);
    // pathIfExists of search path + the name's folder + resolution folder and the file part.
    virtual std::string pathForFilename(const std::string& fileName,
                                        const std::string& resolutionFolder,
                                        const std::string& searchPath);
    // folder + file name when that file exists, else the empty text.
    virtual std::string pathIfExists(const std::string& folder, const std::string& fileName);

    // Property lists. The base class reads and writes none: null, false and null.
    // A new dictionary or array (reference count 1, the caller owns it), or null.
    virtual SGDictionary* createDictionaryFromFile(const std::string& path);
    // True only when the whole file was written; the path as writablePathFor resolves it.
    virtual bool writeDictionaryToFile(SGDictionary* dictionary, const std::string& path);
    virtual SGArray* createArrayFromFile(const std::string& path);

    // Mounts the bundle pak (resolved by fullPathForFilename) and the writable pak, each only
    // when given and its slot is empty. A pak that fails to open stays mounted holding no
    // entries, so every read falls through to the disk. Without a pak opener nothing is
    // mounted (logged).
    virtual void mountPackages(const char* bundlePakName, const char* writablePakPath);
    // Why getFileData gave nothing for the path, as the cause of a load failure: "not found",
    // "empty file", "empty pak entry", "not a regular file" or the system's reason. Any thread,
    // with absolute paths off the main one.
    std::string describeReadFailure(const std::string& path);
    // The file from the disk only: the resolved name, else the resolved lower-cased name.
    // Empty as getFileData.
    virtual ByteBuffer getRawFileData(const char* fileName, const char* mode);
    // Moves `from` over `to` (each as writablePathFor resolves it), replacing it atomically: 0
    // on success, -1 when `from` does not exist or the move fails.
    virtual int renameFile(const std::string& from, const std::string& to);

    // Null is the empty root. Clears the cache.
    void setSearchRootPath(const char* path);
    // Ignored when null or empty; the cache stays.
    void addSearchPath(const char* path);
    // Closes and forgets the bundle pak, then the writable pak.
    void unmountPackages();
    // The offset of an uncompressed entry, for readers with their own handles on the paks:
    // the writable pak's entry first, else the bundle pak's. 0 on success; 13 when the entry
    // that answers is compressed (the writable pak's shadows the bundle's), to be read with
    // getFileData; 10 when no mounted pak holds it; -1 when no pak is mounted. The name is
    // used as given.
    int getPackageEntryOffset(const std::string& name, int32_t& offset, bool& isFromWritable);
    // Whether a mounted pak holds the name (as given).
    bool isFileInPak(const std::string& name);

    // The search folders actually tried, for tests and diagnostics.
    const std::vector<std::string>& getEffectiveSearchPaths() const;
    // Number of names in the full-path cache.
    size_t getFullPathCacheSize() const;

protected:
    SGFileUtils();

    // The override texts, for the platform's folder getters.
    const std::string& getWritablePathOverride() const;
    const std::string& getCachePathOverride() const;

    // Made by the platform's file; sharedFileUtils calls it once per shared instance.
    static SGFileUtils* createPlatformFileUtils();

private:
    void updateSearchPaths();

    Retained<SGDictionary> m_lookupDictionary;
    std::vector<std::string> m_resolutionFolders;
    std::vector<std::string> m_searchPaths;
    std::vector<std::string> m_effectiveSearchPaths;
    std::string m_searchRoot;
    std::map<std::string, std::string> m_fullPathCache;
    std::string m_writablePathOverride;
    std::string m_cachePathOverride;
    std::unique_ptr<MountedPak> m_writablePak;
    std::unique_ptr<MountedPak> m_bundlePak;
    std::mutex m_pakMutex;
    // Relative names use the lists and the cache, which belong to this thread.
    std::thread::id m_ownerThread;
};

} // namespace engine2d

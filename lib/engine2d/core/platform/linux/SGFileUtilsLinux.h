#pragma once

#include "core/file_utils/SGFileUtils.h"

#include <string>

namespace engine2d
{

// The file utilities on Linux. Relative names are looked up in the bundle folder (the
// current folder unless set), the writable folder is $XDG_DATA_HOME/<program>/ and the
// cache folder $XDG_CACHE_HOME/<program>/ unless set, and property lists are XML files.
class SGFileUtilsLinux : public SGFileUtils
{
public:
    SGFileUtilsLinux();
    ~SGFileUtilsLinux() override;

    // The folder holding the resources, ending in "/". Null or empty gives the current folder
    // again. Clears the full-path cache.
    void setBundlePath(const char* path);
    const std::string& getBundlePath() const;

    // The override when set, else the default folder (created when missing); ends in "/".
    std::string getWritablePath() override;
    std::string getCachePath() override;

    // An existing file that is not a folder: absolute paths as they are, others inside the
    // bundle folder.
    bool isFileExist(const std::string& path) override;
    // Only absolute paths name folders.
    bool directoryExists(const std::string& path) override;
    // Relative paths inside the bundle folder.
    std::string pathOnDisk(const std::string& path) override;
    // Inside the bundle folder for a relative folder; the path found, or the empty text.
    std::string pathIfExists(const std::string& folder, const std::string& fileName) override;

    // Read through CQHelperFunc::readFileData, so mounted paks answer first. A file that
    // cannot be read or whose root is of another kind gives null (dictionary) or an empty
    // array.
    SGDictionary* createDictionaryFromFile(const std::string& path) override;
    SGArray* createArrayFromFile(const std::string& path) override;
    // Writes the XML to a temporary file beside `path` and renames it over `path`, so the file
    // holds the old or the whole new contents; false (logged) when any step fails.
    bool writeDictionaryToFile(SGDictionary* dictionary, const std::string& path) override;

private:
    std::string defaultUserFolder(const char* variable, const char* homeFallback) const;

    std::string m_bundlePath;
};

} // namespace engine2d

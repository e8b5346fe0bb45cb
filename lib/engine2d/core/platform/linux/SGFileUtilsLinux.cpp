/*
 * Resolves names to paths on disk and reads and writes property lists as engine containers.
 * Relative names are appended to the bundle path, which is kept ending in a slash so that plain
 * concatenation works. Reading goes from a full path through the parser to a value tree, whose
 * root kind is checked before it becomes a dictionary or array; writing takes the reverse way and
 * ends in an atomic replace.
 */
#include "core/platform/linux/SGFileUtilsLinux.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/file_io/atomic_file.h"
#include "core/file_utils/CQHelperFunc.h"
#include "core/log/SGLog.h"
#include "core/xml/property_list.h"

#include <cerrno> // program_invocation_short_name
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace engine2d
{

namespace
{

// "/data" becomes "/data/", while "/data/" stays as it is. An empty path stays empty, as a lone
// slash would name the root folder.
std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
    {
        path += '/';
    }
    return path;
}

std::string currentFolder()
{
    // The overload with an error code does not throw, for instance when the current folder has
    // been deleted; "./" stands in then.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string("./") : withTrailingSlash(folder.string());
}

// The root of a property-list file, or false when it cannot be read or parsed.
bool readPropertyList(const std::string& path, PropertyListValue& root)
{
    const ByteBuffer data = CQHelperFunc::readFileData(path.c_str(), "rb", "plist");
    if (data.empty())
    {
        return false;
    }
    return parsePropertyList(data.chars(), data.size(), path, root);
}

} // namespace

SGFileUtils* SGFileUtils::createPlatformFileUtils()
{
    return new SGFileUtilsLinux();
}

SGFileUtilsLinux::SGFileUtilsLinux() : m_bundlePath(currentFolder())
{
}

SGFileUtilsLinux::~SGFileUtilsLinux() = default;

void SGFileUtilsLinux::setBundlePath(const char* path)
{
    m_bundlePath = path != nullptr && *path != '\0' ? withTrailingSlash(path) : currentFolder();
    // Cached full paths may have been resolved against the old folder.
    purgeCachedEntries();
}

const std::string& SGFileUtilsLinux::getBundlePath() const
{
    return m_bundlePath;
}

std::string SGFileUtilsLinux::getWritablePath()
{
    // An override only gets its slash; unlike the default folder, it is not created here.
    if (!getWritablePathOverride().empty())
    {
        return withTrailingSlash(getWritablePathOverride());
    }
    return defaultUserFolder("XDG_DATA_HOME", ".local/share");
}

std::string SGFileUtilsLinux::getCachePath()
{
    if (!getCachePathOverride().empty())
    {
        return withTrailingSlash(getCachePathOverride());
    }
    return defaultUserFolder("XDG_CACHE_HOME", ".cache");
}

std::string SGFileUtilsLinux::pathOnDisk(const std::string& path)
{
    return isAbsolutePath(path) ? path : m_bundlePath + path;
}

bool SGFileUtilsLinux::isFileExist(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    const std::string fullPath = pathOnDisk(path);
    struct stat info = {};
    // stat follows symbolic links, so a link to a file counts as existing and a dangling one does
    // not.
    return ::stat(fullPath.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool SGFileUtilsLinux::directoryExists(const std::string& path)
{
    struct stat info = {};
    return isAbsolutePath(path) && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string SGFileUtilsLinux::pathIfExists(const std::string& folder, const std::string& fileName)
{
    // The name is appended directly, so the folder must be empty or end in a slash: with the
    // bundle at "/game/", "img/" and "a.png" give "/game/img/a.png".
    const std::string path = pathOnDisk(folder) + fileName;
    return isFileExist(path) ? path : std::string();
}

SGDictionary* SGFileUtilsLinux::createDictionaryFromFile(const std::string& path)
{
    const std::string fullPath = fullPathForFilename(path);
    PropertyListValue root;
    if (!readPropertyList(fullPath, root))
    {
        return nullptr;
    }
    if (root.kind != PropertyListValue::Kind::kDictionary)
    {
        SGLogLoadFailure("plist", fullPath, "holds no dictionary");
        return nullptr;
    }
    // The cast is unchecked at run time; the kind test above is what makes it valid.
    return static_cast<SGDictionary*>(newEngineValue(root));
}

SGArray* SGFileUtilsLinux::createArrayFromFile(const std::string& path)
{
    const std::string fullPath = fullPathForFilename(path);
    PropertyListValue root;
    if (!readPropertyList(fullPath, root))
    {
        return new SGArray();
    }
    if (root.kind != PropertyListValue::Kind::kArray)
    {
        SGLogLoadFailure("plist", fullPath, "holds no array");
        return new SGArray();
    }
    return static_cast<SGArray*>(newEngineValue(root));
}

bool SGFileUtilsLinux::writeDictionaryToFile(SGDictionary* dictionary, const std::string& name)
{
    const std::string path = writablePathFor(name);
    PropertyListValue root;
    // The null test comes first, so the conversion only ever sees a real dictionary. An empty path
    // counts as a failure too.
    if (dictionary == nullptr || path.empty() || !makePropertyListValue(dictionary, root))
    {
        SGLogError("SGFileUtils: nothing to write to \"%s\"", path.c_str());
        return false;
    }
    const std::string text = writePropertyList(root);
    if (!replaceFileAtomically(path, text.data(), text.size()))
    {
        SGLogError("SGFileUtils: cannot write the property list %s", path.c_str());
        return false;
    }
    return true;
}

// For a program named "game" with XDG_DATA_HOME set to "/data" the result is "/data/game/". With
// the variable unset and HOME at "/home/user" it is "/home/user/.local/share/game/", and without a
// usable HOME "/tmp/.local/share/game/".
std::string SGFileUtilsLinux::defaultUserFolder(const char* variable,
                                                const char* homeFallback) const
{
    // Relative values are ignored, as the base-directory convention asks.
    const char* base = std::getenv(variable);
    std::string folder;
    if (base != nullptr && base[0] == '/')
    {
        folder = withTrailingSlash(base);
    }
    else
    {
        const char* home = std::getenv("HOME");
        folder = withTrailingSlash(home != nullptr && home[0] == '/' ? home : "/tmp") +
                 homeFallback + "/";
    }
    // glibc takes this name from argv[0] without its folders, so renaming the executable changes
    // the folder used.
    const char* program = program_invocation_short_name;
    folder += program != nullptr && *program != '\0' ? program : "engine2d";
    folder += "/";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A failure is only logged and the path is still returned, so callers cannot take the result
    // as proof that the folder exists.
    if (error)
    {
        SGLogError("SGFileUtils: cannot create the folder %s: %s", folder.c_str(),
                   error.message().c_str());
    }
    return folder;
}

} // namespace engine2d

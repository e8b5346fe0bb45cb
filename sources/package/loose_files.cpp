/*
 * Writes and deletes files below a folder, for entries kept outside the pak. Both operations first
 * pass the entry's name through one shared check, so a refused name never reaches the file system.
 * Writing then creates the folders the name needs and replaces the file.
 */
#include "package/loose_files.h"

#include "core/log/SGLog.h"

using engine2d::SGLogError;

namespace
{

bool checkLooseName(const std::string& folder, const std::string& name)
{
    if (pak::isSafeLooseName(name))
    {
        return true;
    }
    SGLogError("loose file '%s' under %s: the name is empty, absolute, ends in '/', has a '..' "
                "component or a zero byte; refused",
                name.c_str(), folder.c_str());
    return false;
}

} // namespace

bool writeLooseFile(const std::string& folder, const FileHeader& entry, const FileData& payload,
                    pak::PakFileSystem& fileSystem)
{
    if (!checkLooseName(folder, entry.name))
    {
        return false;
    }
    const size_t slash = entry.name.find_last_of('/');
    if (slash != std::string::npos)
    {
        // The part up to the last slash names the folders: "ui/img/a.png" gives "ui/img/". A name
        // without a slash needs none.
        createDirectories(folder, entry.name.substr(0, slash + 1), fileSystem);
    }
    const std::string path = folder + entry.name;
    if (!fileSystem.replaceFile(path, payload.bytes.get(), static_cast<size_t>(payload.length)))
    {
        SGLogError("loose file %s: writing %d bytes failed", path.c_str(), payload.length);
        return false;
    }
    return true;
}

bool createDirectories(const std::string& base, const std::string& relativePath,
                       pak::PakFileSystem& fileSystem)
{
    for (size_t end = 0; end <= relativePath.size(); ++end)
    {
        // A component ends at a slash or at the end of the path. For "a/b/" the folders are made
        // at 1 ("a") and 3 ("a/b"), parents first; position 4 follows a slash, so it is skipped,
        // as are doubled slashes.
        const bool isComponentEnd = end == relativePath.size() || relativePath[end] == '/';
        if (!isComponentEnd || end == 0 || relativePath[end - 1] == '/')
        {
            continue;
        }
        const std::string folder = base + relativePath.substr(0, end);
        if (!fileSystem.exists(folder))
        {
            fileSystem.createDirectory(folder);
        }
    }
    return true;
}

bool removeLooseFile(const std::string& folder, const FileHeader& entry,
                     pak::PakFileSystem& fileSystem)
{
    if (!checkLooseName(folder, entry.name))
    {
        return false;
    }
    const std::string path = folder + entry.name;
    // A failed removal counts as an error only if the file still exists, so removing an absent
    // file succeeds.
    if (!fileSystem.remove(path) && fileSystem.exists(path))
    {
        SGLogError("loose file %s: removing it failed", path.c_str());
        return false;
    }
    return true;
}

namespace pak
{

bool isSafeLooseName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find('\0') != std::string::npos)
    {
        return false;
    }
    size_t start = 0;
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
        {
            end = name.size();
        }
        // Compares whole components, so "a/../b" is refused while "a/..b" passes.
        if (name.compare(start, end - start, "..") == 0)
        {
            return false;
        }
        // After the last component this becomes size + 1, which ends the loop.
        start = end + 1;
    }
    return true;
}

} // namespace pak

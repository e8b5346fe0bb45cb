/*
 * Builds, lists, removes, syncs and moves whole folder trees. Listings read the disk directly,
 * while each change goes through the ReplacingFileSystem passed in. The tree functions recurse on
 * the trailing "/" that listFolder gives to subfolders, and they join paths by plain appending, so
 * the folder paths they receive must end in "/". They stop at the first failure and leave the
 * steps already taken in place.
 */
#include "extension/assets_manager/folder_steps.h"

#include <algorithm>
#include <filesystem>

namespace engine2d::extension
{

std::string withoutTrailingSlash(const std::string& path)
{
    return path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
}

bool isFolder(const std::string& path)
{
    std::error_code failure;
    // With the error code passed in, a path that is missing or cannot be examined gives false
    // instead of an exception.
    return std::filesystem::is_directory(path, failure);
}

bool makeFolder(ReplacingFileSystem& fileSystem, const std::string& path)
{
    return isFolder(path) || fileSystem.createDirectory(withoutTrailingSlash(path));
}

bool makeFolders(ReplacingFileSystem& fileSystem, const std::string& path)
{
    // Starts at index 1 to pass over a leading "/". For "/a/b/c" the loop makes "/a/" and "/a/b/",
    // and the return line makes "/a/b/c"; with a trailing "/" the loop has already made them all.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        if (!makeFolder(fileSystem, path.substr(0, slash + 1)))
        {
            return false;
        }
    }
    return path.empty() || path.back() == '/' || makeFolder(fileSystem, path);
}

bool listFolder(const std::string& path, std::vector<std::string>& names)
{
    std::error_code failure;
    std::filesystem::directory_iterator item(path, failure);
    for (; !failure && item != std::filesystem::directory_iterator(); item.increment(failure))
    {
        // A link to a folder is listed like a file, so the tree functions do not descend into its
        // target.
        const bool isSubfolder = item->is_directory(failure) && !item->is_symlink(failure);
        names.push_back(item->path().filename().string() + (isSubfolder ? "/" : ""));
    }
    // Sorted, so that a run takes its steps in the same order every time.
    std::sort(names.begin(), names.end());
    return !failure;
}

bool removeTree(ReplacingFileSystem& fileSystem, const std::string& path)
{
    if (!fileSystem.exists(path))
    {
        return true;
    }
    std::vector<std::string> names;
    if (!listFolder(path, names))
    {
        return false;
    }
    // The contents go first, since a folder must be empty before it can be removed.
    for (const std::string& name : names)
    {
        const bool isRemoved = name.back() == '/' ? removeTree(fileSystem, path + name)
                                                  : fileSystem.remove(path + name);
        if (!isRemoved)
        {
            return false;
        }
    }
    return fileSystem.remove(withoutTrailingSlash(path));
}

bool syncTree(ReplacingFileSystem& fileSystem, const std::string& path)
{
    std::vector<std::string> names;
    if (!listFolder(path, names))
    {
        return false;
    }
    for (const std::string& name : names)
    {
        if (name.back() == '/' && !syncTree(fileSystem, path + name))
        {
            return false;
        }
    }
    return fileSystem.syncDirectory(withoutTrailingSlash(path));
}

bool moveTreeInto(ReplacingFileSystem& fileSystem, const std::string& from,
                  const std::string& to, const std::string& replaced, std::string& error)
{
    std::vector<std::string> names;
    if (!listFolder(from, names))
    {
        error = "folder " + from + " cannot be read";
        return false;
    }
    for (const std::string& name : names)
    {
        const bool isSubfolder = name.back() == '/';
        if (isSubfolder)
        {
            if (!makeFolder(fileSystem, to + name))
            {
                error = "folder " + to + name + " cannot be made";
                return false;
            }
            if (!moveTreeInto(fileSystem, from + name, to + name, replaced + name, error))
            {
                return false;
            }
            continue;
        }
        // The old file moves aside before the new one takes its name. After a stop between the two
        // renames nothing is at the target, so a second run skips this step and the old file set
        // aside is not overwritten.
        if (fileSystem.exists(to + name) &&
            !(makeFolders(fileSystem, replaced) && fileSystem.rename(to + name, replaced + name)))
        {
            error = "file " + to + name + " cannot be moved aside to " + replaced + name;
            return false;
        }
        if (!fileSystem.rename(from + name, to + name))
        {
            error = "file " + from + name + " cannot be renamed to " + to + name;
            return false;
        }
    }
    if (!names.empty() && !fileSystem.syncDirectory(withoutTrailingSlash(to)))
    {
        error = "folder " + to + " cannot be synced";
        return false;
    }
    return true;
}

} // namespace engine2d::extension

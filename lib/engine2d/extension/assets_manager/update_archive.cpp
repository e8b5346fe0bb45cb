#include "extension/assets_manager/update_archive.h"

#include "core/archives/ZipArchive.h"
#include "extension/assets_manager/folder_steps.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace engine2d::extension
{

namespace
{

// Longest entry name taken, in bytes.
constexpr size_t kMaxEntryNameBytes = 511;

// An archive member and the name it is unpacked under.
struct Entry
{
    std::string name; // relative to the storage folder, "./" and "." components left out
    bool isDirectory = false;
    const ZipMember* member = nullptr; // owned by the archive
};

// Committing and moving into place hold this lock, so a manager made for the same storage
// folder while another one's update is switching waits instead of moving the same files.
std::mutex& switchMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The updater's own folders, which no entry may use.
bool isReservedName(const std::string& name)
{
    const std::string first = name.substr(0, name.find('/')) + "/";
    return first == kUpdateStagingFolder || first == kUpdateCommittedFolder ||
           first == kUpdateReplacedFolder;
}

// An archive's entries in archive order, and the folders they need: each folder entry and
// each folder a name lies in, whether the archive has an entry for it or not (many zip writers
// leave folder entries out), parents before their children, each once, with a trailing "/".
struct Listing
{
    std::vector<Entry> entries;
    std::vector<std::string> folders;
};

// Adds the folder `plain` (no trailing "/") and those above it to the listing's folders, unless
// known; false with the reason when a file of the archive has the same name.
bool addFolders(const std::string& plain, const std::string& entryName,
                const std::set<std::string>& files, std::set<std::string>& known, Listing& listing,
                std::string& error)
{
    if (plain.empty() || known.count(plain) != 0)
    {
        return true;
    }
    const size_t slash = plain.rfind('/');
    if (slash != std::string::npos &&
        !addFolders(plain.substr(0, slash), entryName, files, known, listing, error))
    {
        return false;
    }
    if (files.count(plain) != 0)
    {
        error = "entry \"" + entryName + "\" needs a folder " + plain +
                "/, but the archive has a file of that name";
        return false;
    }
    known.insert(plain);
    listing.folders.push_back(plain + "/");
    return true;
}

// The entries in archive order with the folders they need, checked; false with the reason
// otherwise.
bool listEntries(const ZipArchive& archive, Listing& listing, std::string& error)
{
    std::vector<Entry>& entries = listing.entries;
    std::set<std::string> folders;
    std::set<std::string> files;
    uint64_t total = 0;
    for (const ZipMember& member : archive.getMembers())
    {
        const std::string quoted = "entry \"" + member.name + "\"";
        if (member.name.size() > kMaxEntryNameBytes)
        {
            error = "entry " + std::to_string(&member - archive.getMembers().data()) +
                    " has a name of " + std::to_string(member.name.size()) + " bytes";
            return false;
        }
        Entry entry;
        entry.member = &member;
        if (!resolveZipMemberName(member.name, entry.name))
        {
            error = quoted + " would lead outside the storage folder";
            return false;
        }
        // "./" stands for the storage folder itself, which is there already.
        if (entry.name.empty())
        {
            continue;
        }
        entry.isDirectory = member.isFolder();
        const std::string plain =
            entry.isDirectory ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
        if (isReservedName(plain))
        {
            error = quoted + " uses a name the updater keeps for itself";
            return false;
        }
        const std::string unreadable = describeUnreadableZipMember(member);
        if (!entry.isDirectory && !unreadable.empty())
        {
            error = quoted + " is " + unreadable + ", which is not read";
            return false;
        }
        const size_t slash = plain.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : plain.substr(0, slash);
        if (!addFolders(entry.isDirectory ? plain : folder, member.name, files, folders, listing,
                        error))
        {
            return false;
        }
        if (!entry.isDirectory)
        {
            if (folders.count(plain) != 0)
            {
                error = quoted + " is a file, but the archive has a folder of that name";
                return false;
            }
            files.insert(plain);
            if (member.size > kMaxUpdateUnpackedBytes - total)
            {
                error = quoted + " takes the archive past " +
                        std::to_string(kMaxUpdateUnpackedBytes) + " bytes";
                return false;
            }
        }
        total += entry.isDirectory ? 0 : member.size;
        entries.push_back(std::move(entry));
    }
    return true;
}

// Copies the entry into path, no more bytes than its header says, checks its CRC and syncs
// the file.
bool extractEntry(ZipArchive& archive, const Entry& entry, ReplacingFileSystem& fileSystem,
                  const std::string& path, std::string& error)
{
    std::unique_ptr<WritableFile> file = fileSystem.createFile(path);
    if (file == nullptr)
    {
        error = "file " + path + " cannot be created";
        return false;
    }
    const ZipArchive::Sink write = [&file, &path](const unsigned char* bytes, size_t count,
                                                  std::string& reason)
    {
        if (!file->write(bytes, count))
        {
            reason = "file " + path + " cannot be written";
            return false;
        }
        return true;
    };
    bool ok = archive.readMember(*entry.member, write, error);
    if (ok && !file->sync())
    {
        error = "file " + path + " cannot be synced";
        ok = false;
    }
    return file->close() && ok;
}

bool extractAll(ZipArchive& archive, const Listing& listing, ReplacingFileSystem& fileSystem,
                const std::string& staging, std::string& error)
{
    // Every folder first, so each file finds its own whether the archive had its entry or not.
    for (const std::string& folder : listing.folders)
    {
        if (!makeFolder(fileSystem, staging + folder))
        {
            error = "folder " + staging + folder + " cannot be made";
            return false;
        }
    }
    for (const Entry& entry : listing.entries)
    {
        if (!entry.isDirectory &&
            !extractEntry(archive, entry, fileSystem, staging + entry.name, error))
        {
            return false;
        }
    }
    return true;
}

// A file may not take a folder's place nor the reverse: one such rename would fail after the
// commit, with the update half in place.
bool fitsInPlace(const Listing& listing, const std::string& storage, std::string& error)
{
    for (const Entry& entry : listing.entries)
    {
        const std::string target = storage + entry.name;
        if (!entry.isDirectory && isFolder(target))
        {
            error = "entry \"" + entry.name + "\" is a file, but " + target + " is a folder";
            return false;
        }
    }
    for (const std::string& folder : listing.folders)
    {
        const std::string target = storage + folder;
        if (!isFolder(target) &&
            ReplacingFileSystem::standard().exists(withoutTrailingSlash(target)))
        {
            error = "folder \"" + folder + "\" of the archive is a file at " +
                    withoutTrailingSlash(target);
            return false;
        }
    }
    return true;
}

// Fills the staging folder; false with the reason when the update cannot be committed.
bool stage(ZipArchive& archive, const Listing& listing, ReplacingFileSystem& fileSystem,
           const std::string& storage, std::string& error)
{
    const std::string staging = storage + kUpdateStagingFolder;
    if (!removeTree(fileSystem, staging) || !makeFolders(fileSystem, staging))
    {
        error = "staging folder " + staging + " cannot be made";
        return false;
    }
    if (!extractAll(archive, listing, fileSystem, staging, error) ||
        !fitsInPlace(listing, storage, error))
    {
        return false;
    }
    // The staged names must be on the device before the commit makes them count.
    if (!syncTree(fileSystem, staging))
    {
        error = "staging folder " + staging + " cannot be synced";
        return false;
    }
    return true;
}

// Puts the committed folder's files in place, the old ones they replace aside; switchMutex is
// held.
bool moveCommitted(const std::string& storage, ReplacingFileSystem& fileSystem,
                   std::string& error)
{
    return moveTreeInto(fileSystem, storage + kUpdateCommittedFolder, storage,
                        storage + kUpdateReplacedFolder, error);
}

// The old files set aside by a switch; only a switch still committed can need them.
bool removeReplacedFiles(const std::string& storage, ReplacingFileSystem& fileSystem,
                         std::string& error)
{
    if (!removeTree(fileSystem, storage + kUpdateReplacedFolder))
    {
        error = "folder " + storage + kUpdateReplacedFolder + " cannot be removed";
        return false;
    }
    return true;
}

// Removes the emptied committed folder, then the replaced files; switchMutex is held.
bool clearSwitchFolders(const std::string& storage, ReplacingFileSystem& fileSystem,
                        std::string& error)
{
    const std::string committed = storage + kUpdateCommittedFolder;
    if (!removeTree(fileSystem, committed) ||
        !fileSystem.syncDirectory(withoutTrailingSlash(storage)))
    {
        error = "folder " + committed + " cannot be removed";
        return false;
    }
    return removeReplacedFiles(storage, fileSystem, error);
}

// Completes a committed switch, if there is one; switchMutex is held.
bool finishCommitted(const std::string& storage, ReplacingFileSystem& fileSystem,
                     std::string& error)
{
    if (isFolder(storage + kUpdateCommittedFolder))
    {
        return moveCommitted(storage, fileSystem, error) &&
               clearSwitchFolders(storage, fileSystem, error);
    }
    // Old files that a run stopped while clearing after its switch left behind.
    return removeReplacedFiles(storage, fileSystem, error);
}

// The folders of the archive that the storage folder lacks: the switch makes them.
std::vector<std::string> missingFolders(const Listing& listing, const std::string& storage)
{
    std::vector<std::string> folders;
    for (const std::string& folder : listing.folders)
    {
        if (!isFolder(storage + folder))
        {
            folders.push_back(folder);
        }
    }
    return folders;
}

// Undoes a switch that failed: each file already in place goes back to the committed folder
// and the file it replaced back to its place, the folders the switch made go, and the committed
// folder, renamed back to the staging folder, is removed. Until that rename the committed
// folder holds every new file again, so a stop midway leaves the next start to complete the
// update. switchMutex is held.
bool undoSwitch(const std::vector<Entry>& entries, const std::vector<std::string>& madeFolders,
                const std::string& storage, ReplacingFileSystem& fileSystem, std::string& error)
{
    const std::string committed = storage + kUpdateCommittedFolder;
    const std::string replaced = storage + kUpdateReplacedFolder;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    {
        const std::string& name = entry->name;
        if (entry->isDirectory)
        {
            continue;
        }
        if (!fileSystem.exists(committed + name) && fileSystem.exists(storage + name) &&
            !fileSystem.rename(storage + name, committed + name))
        {
            error = "file " + storage + name + " cannot be moved back to " + committed + name;
            return false;
        }
        if (fileSystem.exists(replaced + name) &&
            !fileSystem.rename(replaced + name, storage + name))
        {
            error = "file " + replaced + name + " cannot be put back to " + storage + name;
            return false;
        }
    }
    for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
    {
        const std::string path = storage + *folder;
        if (isFolder(path) && !fileSystem.remove(withoutTrailingSlash(path)))
        {
            error = "folder " + path + " cannot be removed";
            return false;
        }
    }
    // The files must be back on the device before the committed folder stops counting.
    const std::string staging = storage + kUpdateStagingFolder;
    if (!syncTree(fileSystem, storage) ||
        !fileSystem.rename(withoutTrailingSlash(committed), withoutTrailingSlash(staging)) ||
        !fileSystem.syncDirectory(withoutTrailingSlash(storage)))
    {
        error = "the committed folder " + committed + " cannot be given up";
        return false;
    }
    // What is left is the updater's own: a later run clears it.
    removeTree(fileSystem, staging);
    removeTree(fileSystem, replaced);
    return true;
}

} // namespace

bool finishInterruptedUpdate(const std::string& storagePath, std::string& error,
                             ReplacingFileSystem& fileSystem)
{
    std::lock_guard<std::mutex> lock(switchMutex());
    return finishCommitted(storagePath, fileSystem, error);
}

bool unpackUpdateArchive(const unsigned char* bytes, size_t length, const std::string& storagePath,
                         std::string& error, ReplacingFileSystem& fileSystem)
{
    ZipArchive archive;
    if (!archive.open(bytes, length, error))
    {
        error = "the package cannot be read: " + error;
        return false;
    }
    Listing listing;
    if (!listEntries(archive, listing, error))
    {
        return false;
    }

    // An update committed by a stopped run goes in first: the new one goes over it.
    if (!finishInterruptedUpdate(storagePath, error, fileSystem))
    {
        return false;
    }
    if (!stage(archive, listing, fileSystem, storagePath, error))
    {
        removeTree(fileSystem, storagePath + kUpdateStagingFolder);
        return false;
    }
    // The commit: from this rename on the update counts as installed, and a stopped run is
    // completed by finishInterruptedUpdate. A step that fails while the process goes on is
    // undone here, so the running game never keeps old and new files side by side.
    std::lock_guard<std::mutex> lock(switchMutex());
    const std::string staging = storagePath + kUpdateStagingFolder;
    const std::string committed = storagePath + kUpdateCommittedFolder;
    const std::vector<std::string> madeFolders = missingFolders(listing, storagePath);
    if (!fileSystem.rename(withoutTrailingSlash(staging), withoutTrailingSlash(committed)))
    {
        error = "the staging folder cannot be renamed to " + committed;
        removeTree(fileSystem, staging);
        return false;
    }
    bool isSwitched = fileSystem.syncDirectory(withoutTrailingSlash(storagePath));
    if (!isSwitched)
    {
        error = "folder " + storagePath + " cannot be synced after the commit";
    }
    isSwitched = isSwitched && moveCommitted(storagePath, fileSystem, error);
    if (!isSwitched)
    {
        std::string undoError;
        error += undoSwitch(listing.entries, madeFolders, storagePath, fileSystem, undoError)
                     ? "; the old files are back"
                     : "; undoing failed too (" + undoError + "), the next start completes it";
        return false;
    }
    return clearSwitchFolders(storagePath, fileSystem, error);
}

} // namespace engine2d::extension

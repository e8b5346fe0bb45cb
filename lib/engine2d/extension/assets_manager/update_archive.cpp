#include "extension/assets_manager/update_archive.h"

#include "core/platform/SGZipFile.h"

#include <unzip.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

namespace engine2d::extension
{

namespace
{

namespace fs = std::filesystem;

// Entry names are read into this many bytes, terminator included.
constexpr size_t kNameBufferBytes = 512;
constexpr size_t kCopyChunkBytes = 8192;

struct Entry
{
    std::string name;
    bool isDirectory = false;
    uint64_t size = 0;
};

struct ArchiveCloser
{
    void operator()(void* archive) const
    {
        unzClose(archive);
    }
};

using Archive = std::unique_ptr<void, ArchiveCloser>;

// Refuses names that would lead outside the storage folder.
bool isSafeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
    {
        return false;
    }
    size_t start = 0;
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string component = name.substr(start, end - start);
        if (component == ".." || component == "." || (component.empty() && end != name.size()))
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The entries in archive order, checked; false with the reason otherwise.
bool listEntries(void* archive, std::vector<Entry>& entries, std::string& error)
{
    std::set<std::string> folders = {""};
    uint64_t total = 0;
    for (int step = unzGoToFirstFile(archive); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(archive))
    {
        if (step != UNZ_OK)
        {
            error = "the archive's directory cannot be read (" + std::to_string(step) + ")";
            return false;
        }
        char name[kNameBufferBytes] = {};
        unz_file_info64 info = {};
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof(name), nullptr, 0, nullptr, 0) !=
            UNZ_OK)
        {
            error = "entry " + std::to_string(entries.size()) + " cannot be read";
            return false;
        }
        if (info.size_filename >= kNameBufferBytes)
        {
            error = "entry " + std::to_string(entries.size()) + " has a name of " +
                    std::to_string(info.size_filename) + " bytes";
            return false;
        }
        Entry entry;
        entry.name.assign(name, info.size_filename);
        entry.isDirectory = !entry.name.empty() && entry.name.back() == '/';
        entry.size = info.uncompressed_size;
        const std::string plain =
            entry.isDirectory ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
        if (!isSafeName(plain))
        {
            error = "entry \"" + entry.name + "\" would lead outside the storage folder";
            return false;
        }
        const size_t slash = plain.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : plain.substr(0, slash);
        if (folders.count(folder) == 0)
        {
            error = "entry \"" + entry.name + "\" comes before its folder's entry";
            return false;
        }
        if (entry.isDirectory)
        {
            folders.insert(plain);
        }
        else if (entry.size > kMaxUpdateUnpackedBytes - total)
        {
            error = "entry \"" + entry.name + "\" takes the archive past " +
                    std::to_string(kMaxUpdateUnpackedBytes) + " bytes";
            return false;
        }
        total += entry.isDirectory ? 0 : entry.size;
        entries.push_back(std::move(entry));
    }
    return true;
}

// Copies the current entry into path, no more bytes than its header says, and checks its CRC.
bool extractCurrent(void* archive, const Entry& entry, const fs::path& path, std::string& error)
{
    if (unzOpenCurrentFile(archive) != UNZ_OK)
    {
        error = "entry \"" + entry.name + "\" cannot be opened";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        unzCloseCurrentFile(archive);
        error = "file " + path.string() + " cannot be created";
        return false;
    }
    std::vector<char> chunk(kCopyChunkBytes);
    uint64_t copied = 0;
    bool ok = true;
    for (;;)
    {
        const int count = unzReadCurrentFile(archive, chunk.data(), kCopyChunkBytes);
        if (count < 0 || static_cast<uint64_t>(count) > entry.size - copied)
        {
            error = "entry \"" + entry.name + "\" is corrupt or longer than its header says";
            ok = false;
            break;
        }
        if (count == 0)
        {
            break;
        }
        copied += static_cast<uint64_t>(count);
        if (std::fwrite(chunk.data(), 1, static_cast<size_t>(count), file) !=
            static_cast<size_t>(count))
        {
            error = "file " + path.string() + " cannot be written";
            ok = false;
            break;
        }
    }
    ok = (std::fclose(file) == 0) && ok;
    // Closing the entry checks its CRC once it was read whole.
    const int closed = unzCloseCurrentFile(archive);
    if (ok && (closed != UNZ_OK || copied != entry.size))
    {
        error = "entry \"" + entry.name + "\" fails its check (" + std::to_string(closed) + ")";
        ok = false;
    }
    return ok;
}

bool extractAll(void* archive, const std::vector<Entry>& entries, const fs::path& staging,
                std::string& error)
{
    size_t index = 0;
    for (int step = unzGoToFirstFile(archive); step == UNZ_OK && index < entries.size();
         step = unzGoToNextFile(archive), ++index)
    {
        const Entry& entry = entries[index];
        std::error_code failure;
        if (entry.isDirectory)
        {
            fs::create_directory(staging / entry.name, failure);
            if (failure)
            {
                error = "folder " + entry.name + " cannot be made: " + failure.message();
                return false;
            }
        }
        else if (!extractCurrent(archive, entry, staging / entry.name, error))
        {
            return false;
        }
    }
    if (index != entries.size())
    {
        error = "the archive ends after " + std::to_string(index) + " of " +
                std::to_string(entries.size()) + " entries";
        return false;
    }
    return true;
}

bool moveIntoPlace(const std::vector<Entry>& entries, const fs::path& staging,
                   const fs::path& storage, std::string& error)
{
    for (const Entry& entry : entries)
    {
        std::error_code failure;
        const fs::path target = storage / entry.name;
        if (entry.isDirectory)
        {
            fs::create_directory(target, failure);
        }
        else
        {
            fs::rename(staging / entry.name, target, failure);
        }
        if (failure)
        {
            error = "entry \"" + entry.name + "\" cannot be put in place: " + failure.message();
            return false;
        }
    }
    return true;
}

} // namespace

bool unpackUpdateArchive(const unsigned char* bytes, size_t length, const std::string& storagePath,
                         std::string& error)
{
    SGZipFile::MemoryCursor cursor;
    cursor.data = bytes;
    cursor.size = length;
    Archive archive(bytes != nullptr && length > 0 ? SGZipFile::openArchive(&cursor) : nullptr);
    if (!archive)
    {
        error = "the package is no zip archive";
        return false;
    }
    std::vector<Entry> entries;
    if (!listEntries(archive.get(), entries, error))
    {
        return false;
    }

    const fs::path storage(storagePath);
    const fs::path staging = storage / kUpdateStagingFolder;
    std::error_code failure;
    fs::remove_all(staging, failure);
    fs::create_directories(staging, failure);
    if (failure)
    {
        error = "staging folder " + staging.string() + " cannot be made: " + failure.message();
        return false;
    }
    const bool ok = extractAll(archive.get(), entries, staging, error) &&
                    moveIntoPlace(entries, staging, storage, error);
    fs::remove_all(staging, failure);
    return ok;
}

} // namespace engine2d::extension

#pragma once

#include "package/FileData.h"
#include "package/FileHeader.h"
#include "package/Package.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Rewrites a pak: entries are stored, replaced and freed, free space is reused best fit and
// merged with free neighbours, and commit writes the new index and header.
//
// The pak itself is never written. begin copies it to a staging file beside it, every change
// goes there, and commit syncs the staging file and renames it over the pak. Until that rename
// the pak holds its old contents whatever fails or stops, and readers that have it open keep
// reading the old file. A staging file left by a crash is replaced by the next begin.
class PackageUpdate : public Package
{
public:
    explicit PackageUpdate(const std::string& path,
                           pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());
    ~PackageUpdate() override;

    using Package::open;
    // Read-write, non-strict open and index load, so a pak whose magic an interrupted
    // in-place update cleared opens too. A damaged index fails the open with 5 (its fault in
    // describeOpenFailure), as for the reader (see findIndexDamage). Free blocks whose space lies
    // outside the payload area or overlaps other space are dropped (logged): only their space is
    // lost. A failed open holds no entries.
    int open() override;
    // Discards an update that was begun and not committed, then closes. When a commit could
    // not sync the pak's folder, close tries again first: 8 when that fails too (the pak holds
    // the update, but it may not survive a power loss).
    int close() override;

    // Starts an update: makes the staging copy. Call once after a successful open (or commit),
    // before the changes.
    int begin();
    // Stores the payload under the entry's name; the entry gives the compressed and
    // in-package flags, the original size and the allocated size of an appended entry (at
    // least the payload's length). The stored size is the payload's length.
    int putFile(const FileHeader& entry, const FileData& payload);
    // Turns the named entry into free space; nothing when the name is absent.
    void freeFile(const std::string& name);
    // Adds a free block, merged with free blocks that touch it.
    void releaseBlock(FileHeader block);
    // Whether the index holds the name with less space allocated than the entry's stored size.
    bool isOutgrown(const FileHeader& entry) const;
    // Writes the index (entries by name, then free blocks by size) and the header, and puts
    // the result in place of the pak. 8 when syncing the pak's folder after the rename fails:
    // the pak then holds the update (hasUnsyncedCommit), which close tries to sync again.
    int commit();
    // Whether a commit put the updated pak in place without its folder being synced since.
    bool hasUnsyncedCommit() const;

    const std::map<std::string, FileHeader>& getIndex() const;
    // Smallest first; among equal sizes the one freed last comes first.
    std::vector<FileHeader> getFreeBlocksBySize() const;
    std::vector<FileHeader> getFreeBlocksByOffset() const;
    int32_t getDataEnd() const;
    std::string getStagingPath() const;

private:
    struct FreeBlock
    {
        FileHeader header;
        int64_t sequence = 0;
    };
    using FreeByOffset = std::multimap<int32_t, FreeBlock>;
    // Allocated size, then the negated sequence, so the newest of equal sizes comes first.
    using SizeKey = std::pair<int32_t, int64_t>;

    void loadFreeBlocks(std::vector<FileHeader>& blocks);
    void insertFreeBlock(const FileHeader& block);
    void removeFreeBlock(FreeByOffset::iterator block);
    int writeAt(int32_t offset, const FileData& payload);
    bool syncFolder();
    void clearState();

    int32_t m_dataEnd = 0;
    int32_t m_oldIndexSize = 0;
    std::map<std::string, FileHeader> m_index;
    FreeByOffset m_freeByOffset;
    std::map<SizeKey, FreeByOffset::iterator> m_freeBySize;
    int64_t m_nextSequence = 0;
    bool m_isLoaded = false;
    bool m_isFolderSyncPending = false;
    std::unique_ptr<pak::PakFile> m_staging;
};

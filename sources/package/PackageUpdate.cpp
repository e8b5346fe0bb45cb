/*
 * Updates a pak by changing a staging copy and renaming it over the original. After open has
 * loaded the entries and free blocks, begin makes the copy, putFile and freeFile change the index
 * and the copy's payloads, and commit writes the new index and header and renames; close discards
 * a copy that was not committed. Free space is kept in two maps that must stay in step, one by
 * offset for joining neighbours and one by size for finding the smallest fit.
 */
#include "package/PackageUpdate.h"

#include "core/log/SGLog.h"
#include "core/file_io/atomic_file.h"
#include "package/pak_format.h"
#include "package/pak_index_check.h"

#include <algorithm>
#include <climits>
#include <limits>

using engine2d::SGLogError;
using engine2d::SGLogWarning;

namespace
{

// Added to the pak's own path, so the copy lies in the same folder and the rename does not cross
// file systems.
const char* const kStagingSuffix = ".merging";
constexpr size_t kCopyChunkBytes = 1024 * 1024;

// A stretch of the payload area taken by an entry or a free block, for the overlap check.
struct Region
{
    int64_t start;
    // One past the last byte, in 64 bits because offset plus size may pass the 32-bit range.
    int64_t end;
    bool isFree;
    // Position in the list of free blocks; entries put 0 here and it is not read for them.
    size_t block;
};

} // namespace

PackageUpdate::PackageUpdate(const std::string& path, pak::PakFileSystem& fileSystem)
    : Package(path, fileSystem)
{
}

PackageUpdate::~PackageUpdate()
{
    // Has to run here: the base destructor closes the pak but knows nothing of the staging copy or
    // the pending folder sync.
    close();
}

int PackageUpdate::open()
{
    // Not strict, so a wrong magic or a length other than the file's does not stop an update;
    // commit writes both anew.
    const int result = Package::open(false, false);
    if (result != pak::kResultOk)
    {
        return result;
    }
    // The block must lie between the header and the index. With the index at 116, a block at 16
    // may have 100 bytes but not 101.
    const auto isInPayloadArea = [this](const FileHeader& block)
    {
        return block.offset >= static_cast<int32_t>(pak::kHeaderBytes) &&
               static_cast<int64_t>(block.offset) + block.allocatedSize <=
                   static_cast<int64_t>(m_indexOffset);
    };
    // Built aside and kept only when the whole index reads, so a failed open holds nothing.
    std::map<std::string, FileHeader> index;
    std::vector<FileHeader> freeBlocks;
    const int indexResult = readIndex(
        [&](FileHeader& entry)
        {
            if (!entry.isFree)
            {
                // Copied, because the entry is moved in the next statement and must keep its own
                // name. If a name occurs twice, the later entry replaces the earlier.
                std::string name = entry.name;
                index[std::move(name)] = std::move(entry);
                return pak::kResultOk;
            }
            if (entry.allocatedSize <= 0)
            {
                return pak::kResultOk;
            }
            // A stray free block costs only its space, so it is dropped rather than refused.
            if (!isInPayloadArea(entry))
            {
                SGLogWarning("pak %s: free block at %d with %d bytes lies outside the payload "
                            "area 16..%u; dropped",
                            m_path.c_str(), entry.offset, entry.allocatedSize, m_indexOffset);
                return pak::kResultOk;
            }
            freeBlocks.push_back(std::move(entry));
            return pak::kResultOk;
        });
    if (indexResult != pak::kResultOk)
    {
        return indexResult;
    }
    // An entry the reader would refuse is refused here too: dropping it would lose a file
    // while the merge reports success.
    m_indexDamage = pak::findIndexDamage(index, m_indexOffset);
    if (!m_indexDamage.empty())
    {
        return pak::kResultReadFailed;
    }
    m_index = std::move(index);
    // Needs m_index in place, since the free blocks are checked against its entries.
    loadFreeBlocks(freeBlocks);
    // An open file is not enough for begin, because a failed open keeps its file too.
    m_isLoaded = true;
    return pak::kResultOk;
}

void PackageUpdate::loadFreeBlocks(std::vector<FileHeader>& blocks)
{
    // A free block that overlaps an entry or another free block would let a payload overwrite
    // live data, so it is dropped: its space is lost, nothing else is.
    std::vector<Region> regions;
    for (const auto& item : m_index)
    {
        const FileHeader& entry = item.second;
        regions.push_back(
            {entry.offset, static_cast<int64_t>(entry.offset) + entry.allocatedSize, false, 0});
    }
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        regions.push_back({blocks[i].offset,
                           static_cast<int64_t>(blocks[i].offset) + blocks[i].allocatedSize, true,
                           i});
    }
    // At equal starts entries sort before free blocks, so the entry has raised `reach` by the time
    // the free block is tested against it.
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b)
              { return a.start != b.start ? a.start < b.start : !a.isFree && b.isFree; });
    std::vector<bool> isKept(blocks.size(), true);
    // The forward pass drops a free block that starts before the furthest end so far. After an
    // entry at 16..116, a free block at 100..150 goes and one at 120..140 stays, as a dropped
    // block does not raise `reach`.
    int64_t reach = 0;
    for (const Region& region : regions)
    {
        if (region.isFree && region.start < reach)
        {
            isKept[region.block] = false;
            continue;
        }
        reach = std::max(reach, region.end);
    }
    // The backward pass finds free blocks that start before an entry and run into it, which the
    // forward pass cannot see. A free block at 16..200 passes there, but with an entry at 100..150
    // its end 200 lies beyond 100, so it goes.
    int64_t nextEntryStart = std::numeric_limits<int64_t>::max();
    for (auto region = regions.rbegin(); region != regions.rend(); ++region)
    {
        if (!region->isFree)
        {
            // An entry with no allocated bytes covers nothing, so a free block may span its
            // offset.
            if (region->end > region->start)
            {
                nextEntryStart = std::min(nextEntryStart, region->start);
            }
        }
        else if (region->end > nextEntryStart)
        {
            isKept[region->block] = false;
        }
    }
    // Inserted last to first, so that among equal sizes the first in the file comes first.
    for (size_t i = blocks.size(); i-- > 0;)
    {
        if (isKept[i])
        {
            insertFreeBlock(blocks[i]);
        }
        else
        {
            SGLogWarning("pak %s: free block at %d with %d bytes overlaps other space; dropped",
                        m_path.c_str(), blocks[i].offset, blocks[i].allocatedSize);
        }
    }
}

int PackageUpdate::close()
{
    // Still set means the copy was not renamed into place, since commit moves this handle to
    // m_file.
    if (m_staging != nullptr)
    {
        m_staging->close();
        m_staging.reset();
        if (!m_fileSystem.remove(getStagingPath()))
        {
            SGLogError("pak %s: cannot remove the staging file of an unfinished update",
                        m_path.c_str());
        }
    }
    int result = pak::kResultOk;
    // A second try at the folder sync that failed in commit. If it fails again, its code takes
    // precedence over that of closing the file, which is still done.
    if (m_isFolderSyncPending && !syncFolder())
    {
        SGLogWarning("pak %s: syncing its folder failed again; the update is in place but may "
                    "not survive a power loss",
                    m_path.c_str());
        result = pak::kResultFlushFailed;
    }
    m_isFolderSyncPending = false;
    clearState();
    const int closeResult = Package::close();
    return result != pak::kResultOk ? result : closeResult;
}

bool PackageUpdate::syncFolder()
{
    // The rename is recorded in the folder, so syncing the file itself does not make the new name
    // last.
    if (!m_fileSystem.syncDirectory(engine2d::getParentFolder(m_path)))
    {
        return false;
    }
    m_isFolderSyncPending = false;
    return true;
}

bool PackageUpdate::hasUnsyncedCommit() const
{
    return m_isFolderSyncPending;
}

void PackageUpdate::clearState()
{
    m_index.clear();
    m_freeBySize.clear();
    m_freeByOffset.clear();
    // Can restart because both maps are empty now; the numbers tell free blocks of equal size
    // apart.
    m_nextSequence = 0;
    m_dataEnd = 0;
    m_oldIndexSize = 0;
    m_isLoaded = false;
}

int PackageUpdate::begin()
{
    if (m_file == nullptr || !m_isLoaded)
    {
        SGLogError("pak %s: begin on a package that did not open", m_path.c_str());
        return pak::kResultWriteFailed;
    }
    // Also the case after a begin that failed part-way: close must discard that copy before a new
    // attempt.
    if (m_staging != nullptr)
    {
        return pak::kResultAlreadyOpen;
    }
    // Appending starts behind the old index, whose space is held back until commit. For a pak of
    // 1000 bytes with its index at 900, m_dataEnd is 1000 and m_oldIndexSize 100. The casts fit
    // because readIndex and commit refuse lengths above INT32_MAX.
    m_dataEnd = static_cast<int32_t>(m_length);
    m_oldIndexSize = static_cast<int32_t>(m_length - m_indexOffset);

    m_staging = m_fileSystem.open(getStagingPath(), "wb+");
    if (m_staging == nullptr)
    {
        SGLogError("pak %s: cannot create the staging file %s", m_path.c_str(),
                    getStagingPath().c_str());
        return pak::kResultWriteFailed;
    }
    // Bytes past the header's length are what an interrupted in-place update appended; they
    // are not part of the pak.
    if (!m_file->seek(0))
    {
        return pak::kResultSeekFailed;
    }
    uint64_t left = std::min<uint64_t>(m_length, m_fileLength);
    // No larger than the pak: a small pak is copied without clearing a whole chunk first.
    std::vector<uint8_t> chunk(static_cast<size_t>(std::min<uint64_t>(left, kCopyChunkBytes)));
    while (left > 0)
    {
        const size_t size = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
        if (!m_file->read(chunk.data(), size))
        {
            return pak::kResultReadFailed;
        }
        if (!m_staging->write(chunk.data(), size))
        {
            SGLogError("pak %s: writing the staging copy failed", m_path.c_str());
            return pak::kResultWriteFailed;
        }
        left -= size;
    }
    // The copy is not a valid pak until commit writes its header.
    const uint8_t zeroMagic[4] = {};
    if (!m_staging->seek(0))
    {
        return pak::kResultSeekFailed;
    }
    if (!m_staging->write(zeroMagic, sizeof(zeroMagic)))
    {
        return pak::kResultWriteFailed;
    }
    return pak::kResultOk;
}

int PackageUpdate::writeAt(int32_t offset, const FileData& payload)
{
    // Payloads land in free blocks and at the end in no fixed order, so each write seeks first.
    if (!m_staging->seek(static_cast<uint64_t>(offset)))
    {
        return pak::kResultSeekFailed;
    }
    if (!m_staging->write(payload.bytes.get(), static_cast<size_t>(payload.length)))
    {
        SGLogError("pak %s: writing %d bytes at %d failed", m_path.c_str(), payload.length,
                    offset);
        return pak::kResultWriteFailed;
    }
    return pak::kResultOk;
}

// Tries the entry's present space, then the smallest free block that fits, then the end of the
// data. The payload's length decides the stored size, and the entry's own offset and stored size
// are ignored. The index changes before the bytes are written, so after a failed write the update
// must be given up through close, not committed.
int PackageUpdate::putFile(const FileHeader& entry, const FileData& payload)
{
    if (m_staging == nullptr || payload.length < 0 || entry.name.size() > pak::kMaxNameBytes)
    {
        SGLogError("pak %s: cannot store '%.64s' (%d bytes) outside an update or with a name "
                    "over %zu bytes",
                    m_path.c_str(), entry.name.c_str(), payload.length, pak::kMaxNameBytes);
        return pak::kResultWriteFailed;
    }
    const int32_t storedSize = payload.length;
    // For an uncompressed payload the two sizes must agree, whatever the entry says.
    const int32_t originalSize = entry.isCompressed ? entry.originalSize : storedSize;

    const auto existing = m_index.find(entry.name);
    if (existing != m_index.end())
    {
        FileHeader& current = existing->second;
        // The allocated size stays as it was, which leaves room to grow: 300 bytes in a 500-byte
        // space keep all 500, so a later 450 still fit in place.
        if (current.allocatedSize >= storedSize)
        {
            current.isCompressed = entry.isCompressed;
            current.isInPackage = entry.isInPackage;
            current.storedSize = storedSize;
            current.originalSize = originalSize;
            return writeAt(current.offset, payload);
        }
        // Freed before the search, so the old space, joined with free neighbours, can take the new
        // payload: 100 old bytes beside a free 50 hold 140. This erases the map's entry, so
        // `entry` must not refer into m_index.
        freeFile(entry.name);
    }

    FileHeader stored;
    stored.isCompressed = entry.isCompressed;
    stored.isInPackage = entry.isInPackage;
    stored.storedSize = storedSize;
    stored.originalSize = originalSize;
    stored.name = entry.name;

    // The smallest free block that holds the payload.
    const auto fit = m_freeBySize.lower_bound({storedSize, std::numeric_limits<int64_t>::min()});
    // The search key pairs the size with the lowest second value, so it lands on the first block
    // of that size or else the next larger. For 300 bytes among blocks of 200, 300 and 500 it
    // finds the 300.
    if (fit != m_freeBySize.end())
    {
        // A copy, because removing the block destroys the map's own.
        const FileHeader block = fit->second->second.header;
        removeFreeBlock(fit->second);
        stored.offset = block.offset;
        stored.allocatedSize = block.allocatedSize;
        // With 300 bytes in a 500-byte block, the other 200 become a free block if that reaches
        // kMinSplitBytes; otherwise the entry keeps all 500 as its allocated size.
        if (block.allocatedSize - storedSize >= pak::kMinSplitBytes)
        {
            FileHeader rest;
            rest.isFree = true;
            rest.isInPackage = true;
            rest.offset = block.offset + storedSize;
            rest.allocatedSize = block.allocatedSize - storedSize;
            rest.storedSize = rest.allocatedSize;
            rest.originalSize = rest.allocatedSize;
            // The rest is not merged: the block's neighbours were merged when it was freed.
            insertFreeBlock(rest);
            stored.allocatedSize = storedSize;
        }
        m_index[entry.name] = stored;
        return writeAt(stored.offset, payload);
    }

    // A diff may give an allocated size below the payload's; the next appended payload would
    // then overlap this one.
    const int32_t allocatedSize = std::max(entry.allocatedSize, storedSize);
    if (static_cast<int64_t>(m_dataEnd) + allocatedSize > INT32_MAX)
    {
        SGLogError("pak %s: appending '%s' with %d bytes at %d passes 2 GiB", m_path.c_str(),
                    entry.name.c_str(), allocatedSize, m_dataEnd);
        return pak::kResultWriteFailed;
    }
    stored.offset = m_dataEnd;
    stored.allocatedSize = allocatedSize;
    m_index[entry.name] = stored;
    const int result = writeAt(stored.offset, payload);
    // Moves on even when the write failed, since the index already names this range and it must
    // not be given out twice.
    m_dataEnd += allocatedSize;
    return result;
}

// Changes the bookkeeping but not the copy's bytes. An unknown name is ignored.
void PackageUpdate::freeFile(const std::string& name)
{
    const auto found = m_index.find(name);
    if (found == m_index.end())
    {
        return;
    }
    FileHeader block = std::move(found->second);
    m_index.erase(found);
    block.isFree = true;
    block.isInPackage = true;
    block.name.clear();
    releaseBlock(std::move(block));
}

// Joins the block with a free block that ends at its start and one that starts at its end. With
// 100..200 and 300..400 free, releasing 200..300 leaves one block of 300 bytes at 100.
void PackageUpdate::releaseBlock(FileHeader block)
{
    // An empty block holds nothing to reuse.
    if (block.allocatedSize <= 0)
    {
        return;
    }
    const auto next = m_freeByOffset.upper_bound(block.offset);
    if (next != m_freeByOffset.begin())
    {
        const auto previous = std::prev(next);
        const FileHeader& before = previous->second.header;
        if (static_cast<int64_t>(before.offset) + before.allocatedSize == block.offset)
        {
            // Both values are taken before the neighbour is removed, as `before` refers into it.
            // `next` stays valid, because erasing from a multimap affects no other iterator.
            block.offset = before.offset;
            block.allocatedSize += before.allocatedSize;
            removeFreeBlock(previous);
        }
    }
    if (next != m_freeByOffset.end() &&
        static_cast<int64_t>(block.offset) + block.allocatedSize == next->second.header.offset)
    {
        block.allocatedSize += next->second.header.allocatedSize;
        removeFreeBlock(next);
    }
    insertFreeBlock(block);
}

void PackageUpdate::insertFreeBlock(const FileHeader& block)
{
    // The number is unique among the blocks held, which makes each key in m_freeBySize unique too.
    // That map stores an iterator into m_freeByOffset, which stays valid until its own block is
    // erased.
    const int64_t sequence = m_nextSequence++;
    // A multimap inserts after equal offsets, before the first greater one.
    const auto placed = m_freeByOffset.insert({block.offset, FreeBlock{block, sequence}});
    // Negated so that the latest of equal sizes comes first: numbers 4 and 7 at 300 bytes give
    // (300, -7) before (300, -4).
    m_freeBySize.insert({{block.allocatedSize, -sequence}, placed});
}

void PackageUpdate::removeFreeBlock(FreeByOffset::iterator block)
{
    // The size key is rebuilt from the stored header, so this must precede the erase, and a header
    // must not be altered while in the map or its key would no longer match.
    m_freeBySize.erase({block->second.header.allocatedSize, -block->second.sequence});
    m_freeByOffset.erase(block);
}

// True when putFile would have to move the file because the new payload exceeds its allocated
// space; false for a name not in the index.
bool PackageUpdate::isOutgrown(const FileHeader& entry) const
{
    const auto found = m_index.find(entry.name);
    return found != m_index.end() && found->second.allocatedSize < entry.storedSize;
}

// Until the rename, the pak at its own path is untouched, and a failure leaves the copy for close
// to remove. A failed folder sync comes after the rename and does not undo it; hasUnsyncedCommit
// tells the two cases apart.
int PackageUpdate::commit()
{
    if (m_staging == nullptr)
    {
        SGLogError("pak %s: commit without begin", m_path.c_str());
        return pak::kResultWriteFailed;
    }
    // Released through releaseBlock so that it joins free space next to it, and before the index
    // is built so that it is listed there.
    if (m_oldIndexSize > 0)
    {
        FileHeader oldIndex;
        oldIndex.isFree = true;
        oldIndex.isInPackage = true;
        oldIndex.offset = static_cast<int32_t>(m_indexOffset);
        oldIndex.storedSize = m_oldIndexSize;
        oldIndex.originalSize = m_oldIndexSize;
        oldIndex.allocatedSize = m_oldIndexSize;
        releaseBlock(oldIndex);
        // Keeps a repeated commit, after a failure further down, from releasing the same space
        // twice.
        m_oldIndexSize = 0;
    }

    std::vector<uint8_t> index(4);
    engine2d::writeBigEndian(index.data(),
                             static_cast<uint32_t>(m_index.size() + m_freeBySize.size()), 4);
    for (const auto& item : m_index)
    {
        // The result can be ignored: reading the index and putFile both hold names to
        // kMaxNameBytes. An entry left out would make the count wrong.
        pak::encodeFileHeader(item.second, index);
    }
    for (const auto& item : m_freeBySize)
    {
        pak::encodeFileHeader(item.second->second.header, index);
    }
    // The index goes last because readIndex requires it to run to the end exactly. This may seek
    // past the last written byte, when an appended entry has more space allocated than stored.
    if (!m_staging->seek(static_cast<uint64_t>(m_dataEnd)))
    {
        return pak::kResultSeekFailed;
    }
    if (!m_staging->write(index.data(), index.size()))
    {
        SGLogError("pak %s: writing the index of %zu bytes failed", m_path.c_str(), index.size());
        return pak::kResultWriteFailed;
    }
    if (!m_staging->flush())
    {
        return pak::kResultFlushFailed;
    }
    uint64_t length = 0;
    if (!m_staging->getLength(length))
    {
        return pak::kResultSeekFailed;
    }
    if (length > static_cast<uint64_t>(INT32_MAX))
    {
        SGLogError("pak %s: the updated pak of %llu bytes passes 2 GiB", m_path.c_str(),
                    static_cast<unsigned long long>(length));
        return pak::kResultWriteFailed;
    }
    // The magic goes in with the rest of the header, after the whole index.
    uint8_t header[pak::kHeaderBytes];
    // The version is carried over from the opened pak, and m_dataEnd becomes the new index offset.
    pak::encodeHeader(header, pak::kMagic, static_cast<uint32_t>(length), m_version,
                      static_cast<uint32_t>(m_dataEnd));
    if (!m_staging->seek(0))
    {
        return pak::kResultSeekFailed;
    }
    if (!m_staging->write(header, sizeof(header)))
    {
        return pak::kResultWriteFailed;
    }
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // pak's name on a file with missing bytes.
    if (!m_staging->sync())
    {
        SGLogError("pak %s: syncing the staging file failed", m_path.c_str());
        return pak::kResultFlushFailed;
    }
    if (!m_fileSystem.rename(getStagingPath(), m_path))
    {
        SGLogError("pak %s: renaming the staging file over the pak failed", m_path.c_str());
        return pak::kResultWriteFailed;
    }
    // From here the pak is the new one; the staging handle now reads it.
    m_file->close();
    // Leaves m_staging null, so close removes nothing and begin can start another update.
    m_file = std::move(m_staging);
    m_magic = pak::kMagic;
    // The header values now describe the new pak, and a further begin derives its copy length and
    // append position from them.
    m_length = static_cast<uint32_t>(length);
    m_indexOffset = static_cast<uint32_t>(m_dataEnd);
    m_fileLength = length;
    // Set before the attempt and cleared by syncFolder when it succeeds, so a failure stays on
    // record for close to retry.
    m_isFolderSyncPending = true;
    if (!syncFolder())
    {
        SGLogWarning("pak %s: the update is in place, but syncing its folder failed, so it is "
                    "not yet known to survive a power loss",
                    m_path.c_str());
        return pak::kResultFlushFailed;
    }
    return pak::kResultOk;
}

const std::map<std::string, FileHeader>& PackageUpdate::getIndex() const
{
    return m_index;
}

// Copies the blocks, smallest first, in the order in which putFile would consider them and commit
// writes them.
std::vector<FileHeader> PackageUpdate::getFreeBlocksBySize() const
{
    std::vector<FileHeader> blocks;
    for (const auto& item : m_freeBySize)
    {
        blocks.push_back(item.second->second.header);
    }
    return blocks;
}

std::vector<FileHeader> PackageUpdate::getFreeBlocksByOffset() const
{
    std::vector<FileHeader> blocks;
    for (const auto& item : m_freeByOffset)
    {
        blocks.push_back(item.second.header);
    }
    return blocks;
}

// Grows as payloads are appended during an update; after a commit it equals the new index offset.
int32_t PackageUpdate::getDataEnd() const
{
    return m_dataEnd;
}

std::string PackageUpdate::getStagingPath() const
{
    return m_path + kStagingSuffix;
}

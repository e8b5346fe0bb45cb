/*
 * Looks for contradictions in a pak's index using only the recorded numbers, without reading
 * payloads. Each entry is first checked alone against the header and the index offset; those that
 * occupy space are then sorted by offset and compared with their neighbours. The first problem
 * found ends the check and becomes the returned text.
 */
#include "package/pak_index_check.h"

#include "package/FileData.h"
#include "package/pak_format.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pak
{

const char* findEntryDamage(const FileHeader& entry, uint32_t indexOffset)
{
    // Comes first because it also proves the allocated size is not negative, which the later
    // checks rely on.
    if (entry.storedSize < 0 || entry.allocatedSize < entry.storedSize)
    {
        return "its allocated size does not hold its stored size";
    }
    // An entry without allocated space may have an offset inside the header, as it occupies no
    // bytes there.
    if (entry.offset < 0 || (entry.allocatedSize > 0 && entry.offset < int32_t(kHeaderBytes)))
    {
        return "it starts before the payload area";
    }
    // Added in 64 bits, since two large 32-bit values could overflow. Offset 16 with 100 allocated
    // bytes fits an index at 116, but not one at 115.
    if (static_cast<int64_t>(entry.offset) + entry.allocatedSize > indexOffset)
    {
        return "it runs past the start of the index";
    }
    if (!entry.isCompressed && entry.originalSize != entry.storedSize)
    {
        return "it is stored plainly but its original size differs from its stored size";
    }
    if (entry.isCompressed && !canInflateTo(entry.storedSize, entry.originalSize))
    {
        return "its compressed bytes cannot inflate to its original size";
    }
    return nullptr;
}

std::string findIndexDamage(const std::map<std::string, FileHeader>& index, uint32_t indexOffset)
{
    std::vector<const FileHeader*> byOffset;
    for (const auto& item : index)
    {
        const FileHeader& entry = item.second;
        const char* damage = findEntryDamage(entry, indexOffset);
        if (damage != nullptr)
        {
            return "entry " + entry.name + " (offset " + std::to_string(entry.offset) +
                   ", stored " + std::to_string(entry.storedSize) + ", original " +
                   std::to_string(entry.originalSize) + ", allocated " +
                   std::to_string(entry.allocatedSize) + ") is damaged: " + damage + " (index at " +
                   std::to_string(indexOffset) + ")";
        }
        // Empty entries are left out, as one lying within another's range would be reported as
        // sharing bytes.
        if (entry.allocatedSize > 0)
        {
            byOffset.push_back(&entry);
        }
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const FileHeader* a, const FileHeader* b) { return a->offset < b->offset; });
    // Once sorted, neighbours are enough: if any two ranges overlap, some adjacent pair does too.
    // After offset 16 with 100 bytes, a next offset of 116 is fine and 110 is reported.
    for (size_t i = 1; i < byOffset.size(); ++i)
    {
        const FileHeader& before = *byOffset[i - 1];
        const FileHeader& after = *byOffset[i];
        if (static_cast<int64_t>(before.offset) + before.allocatedSize > after.offset)
        {
            return "entries " + before.name + " (offset " + std::to_string(before.offset) +
                   ", allocated " + std::to_string(before.allocatedSize) + ") and " + after.name +
                   " (offset " + std::to_string(after.offset) + ") share bytes";
        }
    }
    return std::string();
}

} // namespace pak

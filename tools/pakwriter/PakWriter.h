#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pak
{

// Builds a pak or a diff in memory: the header, the payloads one after the other from offset
// 16 in name order, then the index (entries in use by name, then deletions in the order they
// were added). Every entry has exactly its stored size allocated.
class PakWriter
{
public:
    struct FolderOptions
    {
        // Compress with zlib where that makes the payload smaller.
        bool isCompressed = false;
        // Names starting with one of these stay uncompressed (read in place at their offset).
        std::vector<std::string> storedPrefixes;
        // Diff only: the files become loose files instead of pak entries.
        bool isLoose = false;
    };

    // A payload in the pak (in a diff: an addition for the pak). False (logged) for a name
    // over 256 bytes, a payload over the cap or a name already added.
    bool addFile(const std::string& name, const std::vector<uint8_t>& bytes, bool isCompressed);
    // Diff only: a payload written beside the pak as a loose file.
    bool addLooseFile(const std::string& name, const std::vector<uint8_t>& bytes,
                      bool isCompressed);
    // Diff only: deletes a pak entry (`isInPackage`) or a loose file.
    bool addDeletion(const std::string& name, bool isInPackage);
    // Adds every regular file below the folder under its relative path with "/" between
    // folders; pak names are lower-cased, as readers look them up lower-cased. False (logged)
    // when the folder cannot be read or a file cannot be added.
    bool addFolder(const std::string& folder, const FolderOptions& options);

    // The whole file; empty (logged) when it would pass 2 GiB.
    std::vector<uint8_t> build() const;
    // Writes the built file in place of `path`, whole or not at all.
    bool writeTo(const std::string& path) const;

    size_t getEntryCount() const;

private:
    struct Entry
    {
        std::string name;
        std::vector<uint8_t> stored;
        int32_t originalSize = 0;
        bool isCompressed = false;
        bool isInPackage = true;
        bool isDeletion = false;
    };

    bool addPayload(const std::string& name, const std::vector<uint8_t>& bytes, bool isCompressed,
                    bool isInPackage);

    std::vector<Entry> m_entries;
};

} // namespace pak

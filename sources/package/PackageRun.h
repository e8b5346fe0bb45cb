#pragma once

#include "package/FileData.h"
#include "package/FileHeader.h"
#include "package/Package.h"

#include <map>
#include <string>

// Read-only pak: loads the index once at open and reads payloads by name. Reads share one
// file handle, so concurrent callers must serialise them.
class PackageRun : public Package
{
public:
    explicit PackageRun(const std::string& path,
                        pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());
    ~PackageRun() override;

    using Package::open;
    // Strict read-only open and index load. A damaged index counts as a failed read (5, its fault
    // in describeOpenFailure): an entry outside the payload area, with sizes that disagree or
    // sharing bytes with another (see findIndexDamage), unknown flags, or entries that do not fill
    // the index. A failed open leaves the index empty.
    int open() override;
    int close() override;

    // The payload, inflated when compressed; the caller owns `out`. 10 for an unknown name,
    // 7, 5 or 11 when seeking, reading or inflating fails; 11 is logged as damage to the pak.
    int readFile(const std::string& name, FileData& out);
    bool hasFile(const std::string& name) const;
    // 0 and the entry's offset; 10 for an unknown name, 13 for a compressed entry (offset 0).
    int getEntryOffset(const std::string& name, int32_t& offset) const;

    // Inflates every compressed entry, the check that opening leaves to the reads: 0 when each
    // inflates to its original size, else the first failing read's code (logged) with the
    // entry's name in `damagedName`. One pass over the compressed payloads.
    int checkCompressedEntries(std::string& damagedName);

    // The entries in use, by name.
    const std::map<std::string, FileHeader>& getIndex() const;

private:
    std::map<std::string, FileHeader> m_index;
};

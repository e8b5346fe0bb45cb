#pragma once

#include "package/FileData.h"
#include "package/FileHeader.h"
#include "package/Package.h"

#include <string>
#include <vector>

// Read-only view of a diff file: a pak whose free entries are deletions and whose other
// entries are additions, for the pak or (in-package bit clear) as loose files.
class PackageDiff : public Package
{
public:
    explicit PackageDiff(const std::string& path,
                         pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());
    ~PackageDiff() override;

    using Package::open;
    // Strict read-only open; reads every entry. Additions are sorted smallest stored size first
    // (equal sizes keep their file order). An addition whose payload lies outside the file,
    // with a negative size or with more allocated than the payload cap fails the open with 5.
    // A failed open lists no entries.
    int open() override;
    int close() override;

    // The stored bytes of an addition: 7 when the seek fails, 5 on a short read.
    int readPayload(const FileHeader& entry, FileData& out);

    // Whether the whole file's SHA-256 equals `expectedHex` (64 hex digits, either case).
    // Logs and answers false on a mismatch, a malformed digest or a read failure.
    bool matchesSha256(const std::string& expectedHex);

    const std::vector<FileHeader>& getAdditions() const;
    const std::vector<FileHeader>& getDeletions() const;

private:
    std::vector<FileHeader> m_additions;
    std::vector<FileHeader> m_deletions;
};

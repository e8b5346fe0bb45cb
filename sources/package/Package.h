#pragma once

#include "package/PakFile.h"
#include "package/PakFileSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct FileHeader;

// Base of the pak classes: the path, the open file and the four header values. Operations
// return the result codes of pak_format.h.
class Package
{
public:
    explicit Package(const std::string& path,
                     pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());
    virtual ~Package();

    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    virtual int open() = 0;
    // 0, also when not open; 9 when closing the file fails.
    virtual int close();

    // Opens the file ("rb" when read-only, else "rb+") and reads the header. A strict open
    // refuses a wrong magic (2) and a header length other than the file's (3). A failed open
    // keeps the file until close.
    int open(bool isReadOnly, bool isStrict);

    bool isOpen() const;
    const std::string& getPath() const;
    uint32_t getMagic() const;
    uint32_t getLength() const;
    uint32_t getVersion() const;
    uint32_t getIndexOffset() const;
    // The file's real length, found by the last open.
    uint64_t getFileLength() const;
    // Why the last open failed, for a log line: the system's reason when the file did not
    // open (code 1), else what the header or the index showed, naming the entry at fault.
    std::string describeOpenFailure(int result) const;
    pak::PakFileSystem& getFileSystem() const;

protected:
    // Reads the index at the header's index offset and hands each entry to `takeEntry`, which
    // returns 0 to go on or a code that ends the walk. 7 when the seek fails; 5 (the fault in
    // m_indexDamage) on a short read, an index offset outside 16..length, or entries that do
    // not fill the bytes from the index offset to the header's length exactly.
    int readIndex(const std::function<int(FileHeader& entry)>& takeEntry);

    uint32_t m_magic = 0;
    uint32_t m_length = 0;
    uint32_t m_version = 0;
    uint32_t m_indexOffset = 0;
    std::unique_ptr<pak::PakFile> m_file;
    std::string m_path;
    uint64_t m_fileLength = 0;
    // errno of the last open that could not open the file.
    int m_openErrno = 0;
    // What the last open found wrong in the index, when that made it fail; empty otherwise.
    std::string m_indexDamage;
    pak::PakFileSystem& m_fileSystem;
};

// Creates or replaces `path` with the 20-byte empty pak. False when it cannot be written; the
// file is replaced whole, so a failure leaves what was there before.
bool createEmptyPackage(const std::string& path,
                        pak::PakFileSystem& fileSystem = pak::PakFileSystem::standard());

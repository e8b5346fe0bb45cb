#pragma once

#include "core/archives/ZipArchive.h"
#include "core/base/SGObject.h"
#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

// Read access to a zip archive held in memory. The archive's bytes are not copied: they must
// stay alive as long as the object. One thread at a time.
class SGZipFile : public SGObject
{
public:
    // Opens the archive in bytes and returns it autoreleased. Null for null or empty bytes and
    // for bytes that do not open as a zip archive or whose directory cannot be read.
    static SGZipFile* create(const unsigned char* bytes, size_t length);

    ~SGZipFile() override;

    // Moves to the first member and returns its name; empty when there is none.
    std::string getFirstFilename();

    // Moves to the next member and returns its name; empty after the last.
    std::string getNextFilename();

    // Reads the uncompressed bytes of the member named name (case-sensitive; else the first
    // whose name stands for it, "./a.txt" for "a.txt") into out: true, with out empty for an
    // empty member; false, with out empty, when the member is missing, and with the reason
    // logged when it is larger than kMaxInflatedBytes, compressed with a method that is not
    // read, encrypted, corrupt or fails its checksum.
    bool getFileData(const std::string& name, ByteBuffer& out);

    // The class id: hashTypeInfoName of this class, computed once.
    virtual uint32_t getClassTypeInfo() const;

private:
    SGZipFile() = default;

    bool initWithBytes(const unsigned char* bytes, size_t length);
    std::string getCurrentFilename() const;

    std::unique_ptr<ZipArchive> m_archive;
    // The member the listing is at.
    size_t m_current = 0;
};

} // namespace engine2d

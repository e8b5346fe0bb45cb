#pragma once

#include "core/base/SGObject.h"
#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine2d
{

// Read access to a zip archive held in memory. The archive's bytes are not copied: they must
// stay alive as long as the object. One thread at a time.
class SGZipFile : public SGObject
{
public:
    // Opens the archive in bytes and returns it autoreleased. Null for null or empty bytes and
    // for bytes that do not open as a zip archive.
    static SGZipFile* create(const unsigned char* bytes, size_t length);

    // The member named exactly name of the archive in bytes, as getFileData gives it, from an
    // archive opened for this call only: nothing is autoreleased, so no pool is needed.
    static bool readMember(const unsigned char* bytes, size_t length, const std::string& name,
                           ByteBuffer& out);

    ~SGZipFile() override;

    // Moves to the first member and returns its name; empty when there is none.
    std::string getFirstFilename();

    // Moves to the next member and returns its name; empty after the last.
    std::string getNextFilename();

    // Reads the uncompressed bytes of the member named exactly name (case-sensitive) into out:
    // true, with out empty for an empty member; false, with out empty, when the member is
    // missing, larger than kMaxInflatedBytes, corrupt or fails its checksum.
    bool getFileData(const std::string& name, ByteBuffer& out);

    // The class id: hashTypeInfoName of this class, computed once.
    virtual uint32_t getClassTypeInfo() const;

    // Where the archive's file functions read: the bytes and a position in them.
    struct MemoryCursor
    {
        const unsigned char* data = nullptr;
        uint64_t size = 0;
        uint64_t position = 0;
    };

    // Opens minizip's unzFile over the cursor's bytes, which must outlive it; the caller
    // closes it with unzClose. Null when the bytes do not open as a zip archive.
    static void* openArchive(MemoryCursor* cursor);

private:
    SGZipFile() = default;

    bool initWithBytes(const unsigned char* bytes, size_t length);
    std::string getCurrentFilename();

    void* m_archive = nullptr; // minizip's unzFile
    MemoryCursor m_cursor;
};

} // namespace engine2d

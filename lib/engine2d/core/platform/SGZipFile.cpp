/*
 * Reads zip archives that lie wholly in memory by giving minizip a table of file functions that
 * work on a cursor over the caller's bytes. An open archive has one current member: listing steps
 * it along, and a read by name moves it to the match, so a read during a listing changes where the
 * next step goes on from. A read passes a size check, allocation, inflation and the checksum, and
 * hands over its bytes only after the last of them.
 */
#include "core/platform/SGZipFile.h"

#include "core/base/TypeInfo.h"
#include "core/log/SGLog.h"
#include "core/support/zip_utils.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace engine2d
{

namespace
{

// Member names are read into this many bytes plus a terminator; longer names are cut.
constexpr uLong kMaxMemberNameBytes = 1024;

using MemoryCursor = SGZipFile::MemoryCursor;

// minizip file functions over a MemoryCursor (the opaque pointer). The archive is opened
// once, so the stream is the cursor itself.
voidpf ZCALLBACK openMemory(voidpf opaque, const void* filename, int mode)
{
    // Writing is refused at opening, so the write function below only fills its slot in the table.
    if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0)
    {
        return nullptr;
    }
    MemoryCursor* cursor = static_cast<MemoryCursor*>(opaque);
    cursor->position = 0;
    return cursor;
}

// Gives what is left when less than the request remains: with 10 bytes left, asking for 64 copies
// 10 and returns 10. The subtraction cannot wrap because seeking keeps the position within the
// size.
uLong ZCALLBACK readMemory(voidpf opaque, voidpf stream, void* buffer, uLong size)
{
    MemoryCursor* cursor = static_cast<MemoryCursor*>(stream);
    const uint64_t count = std::min<uint64_t>(size, cursor->size - cursor->position);
    std::memcpy(buffer, cursor->data + cursor->position, count);
    cursor->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK writeMemory(voidpf opaque, voidpf stream, const void* buffer, uLong size)
{
    return 0;
}

ZPOS64_T ZCALLBACK tellMemory(voidpf opaque, voidpf stream)
{
    return static_cast<MemoryCursor*>(stream)->position;
}

// Offsets are unsigned, so a seek only goes forward from its base, and from the end only offset 0
// passes. Comparing with the bytes left avoids an overflow in base + offset: at position 40 of
// 100, a relative 60 lands on 100 and 61 is refused with the position unchanged.
long ZCALLBACK seekMemory(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin)
{
    MemoryCursor* cursor = static_cast<MemoryCursor*>(stream);
    uint64_t base = 0;
    switch (origin)
    {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = cursor->position;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = cursor->size;
        break;
    default:
        return -1;
    }
    // Offsets come from the archive itself; a position outside the bytes is refused.
    if (offset > cursor->size - base)
    {
        return -1;
    }
    cursor->position = base + offset;
    return 0;
}

// The bytes belong to the caller, so there is nothing to free, and 0 reports success.
int ZCALLBACK closeMemory(voidpf opaque, voidpf stream)
{
    return 0;
}

int ZCALLBACK testErrorMemory(voidpf opaque, voidpf stream)
{
    return 0;
}

} // namespace

SGZipFile* SGZipFile::create(const unsigned char* bytes, size_t length)
{
    if (bytes == nullptr || length == 0)
    {
        return nullptr;
    }
    SGZipFile* zip = new (std::nothrow) SGZipFile();
    if (zip == nullptr)
    {
        return nullptr;
    }
    if (!zip->initWithBytes(bytes, length))
    {
        zip->release();
        return nullptr;
    }
    return static_cast<SGZipFile*>(zip->autorelease());
}

bool SGZipFile::readMember(const unsigned char* bytes, size_t length, const std::string& name,
                           ByteBuffer& out)
{
    out.clear();
    if (bytes == nullptr || length == 0)
    {
        return false;
    }
    SGZipFile* zip = new (std::nothrow) SGZipFile();
    if (zip == nullptr)
    {
        return false;
    }
    // The read is skipped when the archive did not open, while the release below runs either way.
    const bool isRead = zip->initWithBytes(bytes, length) && zip->getFileData(name, out);
    zip->release();
    return isRead;
}

// Closing happens in the destructor's body, while the cursor that minizip still points to is a
// live member.
SGZipFile::~SGZipFile()
{
    if (m_archive != nullptr)
    {
        unzClose(m_archive);
    }
}

void* SGZipFile::openArchive(MemoryCursor* cursor)
{
    // minizip copies this table, so a local one is enough, but it keeps the cursor's address.
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = testErrorMemory;
    functions.opaque = cursor;
    // minizip wants a name to open; the file functions ignore it.
    return unzOpen2_64("memory", &functions);
}

// The archive holds a pointer to m_cursor, so the object must stay at one address while it is
// open.
bool SGZipFile::initWithBytes(const unsigned char* bytes, size_t length)
{
    m_cursor.data = bytes;
    m_cursor.size = length;
    m_cursor.position = 0;
    m_archive = openArchive(&m_cursor);
    if (m_archive == nullptr)
    {
        SGLogInfo("SGZipFile: %zu bytes do not open as a zip archive", length);
        return false;
    }
    return true;
}

std::string SGZipFile::getFirstFilename()
{
    if (m_archive == nullptr || unzGoToFirstFile(m_archive) != UNZ_OK)
    {
        return std::string();
    }
    return getCurrentFilename();
}

std::string SGZipFile::getNextFilename()
{
    if (m_archive == nullptr || unzGoToNextFile(m_archive) != UNZ_OK)
    {
        // The end of the listing and a failed step look the same to the caller: both give an empty
        // name.
        return std::string();
    }
    return getCurrentFilename();
}

std::string SGZipFile::getCurrentFilename()
{
    // minizip leaves the name unterminated when it fills the buffer, so one byte is kept back.
    char name[kMaxMemberNameBytes + 1] = {};
    unz_file_info64 info = {};
    if (unzGetCurrentFileInfo64(m_archive, &info, name, kMaxMemberNameBytes, nullptr, 0, nullptr,
                                0) != UNZ_OK)
    {
        return std::string();
    }
    return std::string(name);
}

// The search starts at the archive's first member, so of two members with the same name the
// earlier one is read.
bool SGZipFile::getFileData(const std::string& name, ByteBuffer& out)
{
    out.clear();
    constexpr int kCaseSensitive = 1;
    if (m_archive == nullptr || unzLocateFile(m_archive, name.c_str(), kCaseSensitive) != UNZ_OK)
    {
        return false;
    }
    unz_file_info64 info = {};
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    {
        return false;
    }
    // The declared size is checked before allocating, so a tiny archive that declares a huge
    // member costs no memory.
    if (info.uncompressed_size > kMaxInflatedBytes)
    {
        SGLogError("SGZipFile: member %s declares %llu bytes, above the cap of %zu", name.c_str(),
                    static_cast<unsigned long long>(info.uncompressed_size), kMaxInflatedBytes);
        return false;
    }
    const size_t length = static_cast<size_t>(info.uncompressed_size);
    ByteBuffer buffer = ByteBuffer::allocate(length);
    // An empty buffer means a failed allocation only when bytes were asked for; for an empty
    // member it is the normal result.
    if (buffer.empty() && length > 0)
    {
        SGLogError("SGZipFile: cannot allocate %zu bytes for member %s", length, name.c_str());
        return false;
    }
    const int opened = unzOpenCurrentFile(m_archive);
    if (opened != UNZ_OK)
    {
        SGLogError("SGZipFile: member %s does not open (code %d)", name.c_str(), opened);
        return false;
    }
    // An empty member still gets a valid pointer to read into.
    unsigned char spare = 0;
    const int read = unzReadCurrentFile(m_archive, length > 0 ? buffer.data() : &spare,
                                        static_cast<unsigned>(length));
    // Closing checks the CRC once the whole member has been read.
    const int closed = unzCloseCurrentFile(m_archive);
    // The negative case is tested first because an error code cast to size_t would turn into a
    // huge count. A member that declares 100 bytes but inflates to 60 fails here, as does one
    // whose checksum differs on closing.
    if (read < 0 || static_cast<size_t>(read) != length || closed != UNZ_OK)
    {
        SGLogError("SGZipFile: member %s reads %d of %zu bytes (close code %d)", name.c_str(),
                    read, length, closed);
        return false;
    }
    // Moved only now, so each failure above leaves out as empty as it was cleared at the start.
    out = std::move(buffer);
    return true;
}

uint32_t SGZipFile::getClassTypeInfo() const
{
    // The type is named outright, not taken from the object, so a derived class that does not
    // override this reports the same id.
    static const uint32_t id = hashTypeInfoName(typeid(SGZipFile));
    return id;
}

} // namespace engine2d

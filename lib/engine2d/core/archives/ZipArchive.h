#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine2d
{

// One member of a zip archive as its central directory lists it.
struct ZipMember
{
    std::string name; // as stored, of any length
    // The sizes, from the zip64 extra field where the header holds 0xFFFFFFFF.
    uint64_t size = 0;
    uint64_t compressedSize = 0;
    uint32_t crc = 0;
    uint16_t method = 0;
    bool isEncrypted = false;
    // Where the directory walk finds the member again.
    uint64_t directoryPosition = 0;
    uint64_t index = 0;

    bool isFolder() const
    {
        return !name.empty() && name.back() == '/';
    }
};

// Reads a zip archive held in memory: minizip walks the directory and checks each local
// header, and the members' bytes, which lie in memory, are inflated and checked here, so that
// the zip64 sizes minizip leaves unread count. Every reader of zip archives goes through it.
// One thread at a time.
class ZipArchive
{
public:
    // Passes count bytes on; false, with the reason in error, stops the read.
    using Sink = std::function<bool(const unsigned char* bytes, size_t count, std::string& error)>;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive in bytes, which are not copied and must outlive this object, and lists
    // its members. False with the reason when the bytes do not open as a zip archive or its
    // directory cannot be read.
    bool open(const unsigned char* bytes, size_t length, std::string& error);

    // The members in archive order.
    const std::vector<ZipMember>& getMembers() const
    {
        return m_members;
    }

    // The member stored under name exactly (case-sensitive), else the first whose name stands
    // for name ("./a.txt" for "a.txt"); null when there is none.
    const ZipMember* findMember(const std::string& name) const;

    // Passes the member's uncompressed bytes to sink in order, never more than its size, then
    // checks their count and CRC. False with the reason ("member \"a\" ...": a method or an
    // encryption that is not read, damaged data, a failed check, or the sink's own reason).
    bool readMember(const ZipMember& member, const Sink& sink, std::string& error);

    // The member's bytes in out; refused, with nothing allocated, when it declares more than
    // maxBytes. out is empty on failure.
    bool readMember(const ZipMember& member, size_t maxBytes, ByteBuffer& out, std::string& error);

    // Where the archive's file functions read: the bytes and a position in them.
    struct MemoryCursor
    {
        const unsigned char* data = nullptr;
        uint64_t size = 0;
        uint64_t position = 0;
    };

private:
    bool listMembers(std::string& error);
    bool findData(const ZipMember& member, uint64_t& start, std::string& error);

    void* m_archive = nullptr; // minizip's unzFile
    MemoryCursor m_cursor;
    std::vector<ZipMember> m_members;
};

// Why a member cannot be read: the compression method ("compressed with bzip2, which is not
// read") or "encrypted"; empty for a stored or deflated member without encryption.
std::string describeUnreadableZipMember(const ZipMember& member);

// The name a stored member name stands for, in resolved: "." components left out, so
// "./sub/a.txt" is "sub/a.txt" and "./" is "" (the folder the archive is unpacked in); a
// folder's trailing "/" is kept. False for a name that could lead outside that folder or means
// nothing there: empty, absolute, with a ".." or empty component, a backslash or a NUL, or a
// file that stands for the folder itself.
bool resolveZipMemberName(const std::string& stored, std::string& resolved);

} // namespace engine2d

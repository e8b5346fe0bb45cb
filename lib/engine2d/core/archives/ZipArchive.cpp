/*
 * Reads zip archives that lie in memory, with minizip for the directory and zlib for the data.
 * open gives minizip a table of file functions that read the caller's bytes through m_cursor, then
 * listMembers walks the directory and fills m_members. To read a member, findData sends minizip
 * back to the recorded directory position to learn where the data starts; the data itself is then
 * taken straight from the bytes, as it is or inflated in chunks, and pushed to a sink while its
 * count and CRC are kept. The readMember that fills a buffer is such a sink with a size cap. The
 * handle and the cursor are shared by these steps, so open comes first and reads cannot overlap.
 */
#include "core/archives/ZipArchive.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine2d
{

namespace
{

using MemoryCursor = ZipArchive::MemoryCursor;

// A size field holding this value says the zip64 extra field has the size.
constexpr uint64_t kZip64Marker = 0xFFFFFFFFu;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
// The AE-x scheme stores an encrypted member under this method.
constexpr uint16_t kMethodAesEncrypted = 99;
// General purpose flags: bit 0 an encrypted member, bit 6 strong encryption.
constexpr uint32_t kFlagEncrypted = 0x0001;
constexpr uint32_t kFlagStrongEncryption = 0x0040;

// Inflated bytes go to the sink this many at a time.
constexpr size_t kChunkBytes = 65536;
// zlib counts input in 32-bit units: a larger member goes in in pieces of this size.
constexpr uint64_t kMaxInflateInputBytes = 1u << 30;

// minizip file functions over a MemoryCursor (the opaque pointer). The archive is opened
// once, so the stream is the cursor itself.
voidpf ZCALLBACK openMemory(voidpf opaque, const void* filename, int mode)
{
    // The archive is only read, so a request to write fails as an open that returned no stream.
    if ((mode & ZLIB_FILEFUNC_MODE_WRITE) != 0)
    {
        return nullptr;
    }
    MemoryCursor* cursor = static_cast<MemoryCursor*>(opaque);
    cursor->position = 0;
    return cursor;
}

// Copies at most what is left: at position 90 of 100 bytes a request for 30 gives 10, and minizip
// sees the short count. The subtraction cannot wrap, because this function and seekMemory keep
// position at or below size.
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

// Moves the cursor, or returns -1 and leaves it where it was. With 100 bytes, an offset of -22
// from the end arrives as 2^64 - 22, and the sum wraps to 78. A target equal to size is allowed:
// it is the end, where reads give 0 bytes.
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
    // minizip steps back by an offset that wrapped below zero, as a file offset would be read:
    // the sum wraps back. Offsets come from the archive itself; a position outside the bytes is
    // refused.
    const uint64_t target = base + offset;
    if (target > cursor->size)
    {
        return -1;
    }
    cursor->position = target;
    return 0;
}

// Nothing to free: the cursor is a field of ZipArchive and the bytes belong to the caller.
int ZCALLBACK closeMemory(voidpf opaque, voidpf stream)
{
    return 0;
}

int ZCALLBACK testErrorMemory(voidpf opaque, voidpf stream)
{
    return 0;
}

// Goes from the last byte to the first, so the bytes 34 12 (hex) give 0x12 and then 0x1234. It
// does not depend on the machine's byte order or on alignment; count is at most 8.
uint64_t readLittleEndian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
    {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// Takes the sizes that the header gives as 0xFFFFFFFF from the zip64 extra field, which holds,
// in this order, each one the header leaves out. minizip reads the header's 32-bit fields
// only. False when that field is too short for them.
bool readZip64Sizes(const std::vector<unsigned char>& extra, ZipMember& member)
{
    // Both answers are taken before a size is overwritten, since they decide which values the
    // field holds and where.
    const bool needsSize = member.size == kZip64Marker;
    const bool needsCompressedSize = member.compressedSize == kZip64Marker;
    if (!needsSize && !needsCompressedSize)
    {
        return true;
    }
    size_t at = 0;
    // The extra field is a run of records, each with a 2-byte id, a 2-byte length and that many
    // bytes. at never passes the end, so the subtraction does not wrap; fewer than 4 bytes left
    // cannot start a record.
    while (extra.size() - at >= 4)
    {
        const uint16_t id = static_cast<uint16_t>(readLittleEndian(&extra[at], 2));
        const size_t length = static_cast<size_t>(readLittleEndian(&extra[at + 2], 2));
        at += 4;
        if (length > extra.size() - at)
        {
            return false;
        }
        if (id == kZip64ExtraId)
        {
            // Two marked sizes need 16 bytes, one needs 8. When only the compressed size is
            // marked, it is in the first 8 bytes, which is why at moves on only after a size was
            // read.
            const size_t needed = (needsSize ? 8 : 0) + (needsCompressedSize ? 8 : 0);
            if (length < needed)
            {
                return false;
            }
            if (needsSize)
            {
                member.size = readLittleEndian(&extra[at], 8);
                at += 8;
            }
            if (needsCompressedSize)
            {
                member.compressedSize = readLittleEndian(&extra[at], 8);
            }
            return true;
        }
        // Steps over a record with another id: one of 5 bytes at offset 0 takes at from 0 to 4 and
        // then to 9.
        at += length;
    }
    // No zip64 field: the header's value is the size.
    return true;
}

// Names for the error text. Stored, deflated and AES members do not get here, because
// describeUnreadableZipMember answers for them first.
const char* methodName(uint16_t method)
{
    switch (method)
    {
    case 1:
        return "Shrink";
    case 2:
    case 3:
    case 4:
    case 5:
        return "Reduce";
    case 6:
        return "Implode";
    case 9:
        return "Deflate64";
    case 10:
        return "PKWARE DCL Implode";
    case 12:
        return "bzip2";
    case 14:
        return "LZMA";
    case 18:
        return "IBM TERSE";
    case 19:
        return "IBM LZ77";
    case 93:
        return "Zstandard";
    case 95:
        return "XZ";
    case 96:
        return "JPEG";
    case 97:
        return "WavPack";
    case 98:
        return "PPMd";
    default:
        return "an unknown method";
    }
}

std::string quoted(const ZipMember& member)
{
    return "entry \"" + member.name + "\"";
}

// Inflates the raw deflate stream of in into sink, at most limit bytes. On failure error has
// the sink's reason when isSinkRefusal, else what is wrong with the data.
bool inflateInto(const unsigned char* in, uint64_t inLength, uint64_t limit,
                 const ZipArchive::Sink& sink, uint64_t& produced, uint32_t& crc,
                 bool& isSinkRefusal, std::string& error)
{
    // The zeroed fields make zlib use its own allocator and start without input.
    z_stream stream = {};
    // Negative window bits: a raw stream, as zip stores it, without a zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    {
        error = "cannot start inflating";
        return false;
    }
    std::vector<unsigned char> chunk(kChunkBytes);
    int status = Z_OK;
    bool ok = true;
    while (ok && status != Z_STREAM_END)
    {
        // Hands over the next piece once zlib has used up the last one: 2.5 GiB of input goes in
        // as 1 GiB, 1 GiB and 0.5 GiB. When nothing is left, avail_in stays 0 and inflate reports
        // Z_BUF_ERROR unless the stream ends.
        if (stream.avail_in == 0 && inLength > 0)
        {
            const uint64_t piece = std::min(inLength, kMaxInflateInputBytes);
            stream.next_in = const_cast<unsigned char*>(in);
            stream.avail_in = static_cast<uInt>(piece);
            in += piece;
            inLength -= piece;
        }
        // Every round starts with an empty chunk, so count below is what this one call produced.
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t count = chunk.size() - stream.avail_out;
        // With a whole chunk of room, no progress means the input ran out.
        if (status == Z_BUF_ERROR)
        {
            error = "ends inside its compressed data";
            ok = false;
        }
        else if (status != Z_OK && status != Z_STREAM_END)
        {
            error = "has corrupt compressed data (zlib " + std::to_string(status) + ")";
            ok = false;
        }
        else if (count > limit - produced)
        {
            // Checked before the sink is called, so the sink never gets more than limit bytes.
            // With a limit of 100000 and 65536 already produced, a further full chunk exceeds the
            // 34464 that remain. produced never passes limit, so the subtraction cannot wrap.
            error = "is longer than its header says";
            ok = false;
        }
        else if (count > 0)
        {
            crc = static_cast<uint32_t>(crc32(crc, chunk.data(), static_cast<uInt>(count)));
            produced += count;
            // The sink writes its own reason into error; isSinkRefusal lets readMember pass that
            // on without putting the entry's name before it.
            ok = sink(chunk.data(), count, error);
            isSinkRefusal = !ok;
        }
    }
    // Failures end the loop through ok instead of returning, so zlib's state is freed for them
    // too.
    inflateEnd(&stream);
    return ok;
}

} // namespace

// Encryption is asked first, so method 99 is reported as encrypted and not as an unknown method.
// Method 12 without encryption gives "compressed with bzip2 (method 12)".
std::string describeUnreadableZipMember(const ZipMember& member)
{
    if (member.isEncrypted || member.method == kMethodAesEncrypted)
    {
        return "encrypted";
    }
    if (member.method != kMethodStored && member.method != kMethodDeflated)
    {
        return std::string("compressed with ") + methodName(member.method) + " (method " +
               std::to_string(member.method) + ")";
    }
    return std::string();
}

bool resolveZipMemberName(const std::string& stored, std::string& resolved)
{
    // A folder's trailing slash is taken off here and put back at the end; left on, it would look
    // like an empty last component.
    const bool isFolder = !stored.empty() && stored.back() == '/';
    const std::string plain = isFolder ? stored.substr(0, stored.size() - 1) : stored;
    if (plain.empty() && !isFolder)
    {
        return false;
    }
    if (!plain.empty() && plain[0] == '/')
    {
        return false;
    }
    if (plain.find('\\') != std::string::npos || plain.find('\0') != std::string::npos)
    {
        return false;
    }
    std::string result;
    size_t start = 0;
    // The test is <= so that an empty component at the very end is seen. "a//" becomes "a/"
    // without its folder slash: after "a", start is 2, equal to the size, and the empty component
    // there refuses the name.
    while (start <= plain.size())
    {
        // find gives npos, the largest size_t, when no slash is left, and min turns that into the
        // end of the name.
        const size_t end = std::min(plain.find('/', start), plain.size());
        const std::string component = plain.substr(start, end - start);
        if (component == ".." || (component.empty() && !plain.empty()))
        {
            return false;
        }
        // A "." component leads nowhere: bsdtar writes "./" before every name.
        if (component != "." && !component.empty())
        {
            result += (result.empty() ? "" : "/") + component;
        }
        start = end + 1;
    }
    // A file named "." has no component left, and a file cannot stand for the folder itself.
    if (result.empty() && !isFolder)
    {
        return false;
    }
    // "./sub/" gives "sub/", while "./" gives an empty name without a slash, which would otherwise
    // read as an absolute path.
    resolved = isFolder && !result.empty() ? result + "/" : result;
    return true;
}

ZipArchive::~ZipArchive()
{
    if (m_archive != nullptr)
    {
        unzClose(m_archive);
    }
}

bool ZipArchive::open(const unsigned char* bytes, size_t length, std::string& error)
{
    // An object can be opened again. The old handle is closed first, and the member list is
    // emptied, so pointers from findMember or getMembers do not outlast this call.
    if (m_archive != nullptr)
    {
        unzClose(m_archive);
        m_archive = nullptr;
    }
    m_members.clear();
    if (bytes == nullptr || length == 0)
    {
        error = "not a zip archive: no bytes";
        return false;
    }
    m_cursor.data = bytes;
    m_cursor.size = length;
    m_cursor.position = 0;
    zlib_filefunc64_def functions = {};
    functions.zopen64_file = openMemory;
    functions.zread_file = readMemory;
    functions.zwrite_file = writeMemory;
    functions.ztell64_file = tellMemory;
    functions.zseek64_file = seekMemory;
    functions.zclose_file = closeMemory;
    functions.zerror_file = testErrorMemory;
    // minizip keeps this address for as long as the archive is open, so the object must stay in
    // place; its deleted copy operations see to that.
    functions.opaque = &m_cursor;
    // minizip wants a name to open; the file functions ignore it.
    m_archive = unzOpen2_64("memory", &functions);
    if (m_archive == nullptr)
    {
        error = "not a zip archive";
        return false;
    }
    if (!listMembers(error))
    {
        // The members read before the failure are dropped, so no partial list is seen. The handle
        // stays open until the next open or the destructor closes it.
        m_members.clear();
        return false;
    }
    return true;
}

// Makes one ZipMember for each directory entry, in directory order. The first bad entry fails the
// whole listing.
bool ZipArchive::listMembers(std::string& error)
{
    for (int step = unzGoToFirstFile(m_archive); step != UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(m_archive))
    {
        const std::string where =
            "the archive's directory at entry " + std::to_string(m_members.size());
        unz_file_info64 info = {};
        // step is tested first: info is asked for only when minizip stands on an entry. This first
        // call has no buffers and gets just the lengths that size them.
        if (step != UNZ_OK ||
            unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        {
            error = where + " cannot be read (" + std::to_string(step) + ")";
            return false;
        }
        // The name's and extra field's own lengths, so no name is cut.
        std::vector<char> name(info.size_filename + 1, '\0');
        std::vector<unsigned char> extra(info.size_file_extra);
        // The position lets findData return to this entry directly, without walking the directory
        // again.
        unz64_file_pos position = {};
        if (unzGetCurrentFileInfo64(m_archive, &info, name.data(), info.size_filename + 1,
                                    extra.empty() ? nullptr : extra.data(), info.size_file_extra,
                                    nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(m_archive, &position) != UNZ_OK)
        {
            error = where + " cannot be read";
            return false;
        }
        ZipMember member;
        // Assigned by length, so a NUL inside the name is kept; resolveZipMemberName then refuses
        // such a name.
        member.name.assign(name.data(), info.size_filename);
        member.size = info.uncompressed_size;
        member.compressedSize = info.compressed_size;
        member.crc = static_cast<uint32_t>(info.crc);
        member.method = static_cast<uint16_t>(info.compression_method);
        member.isEncrypted = (info.flag & (kFlagEncrypted | kFlagStrongEncryption)) != 0;
        member.directoryPosition = position.pos_in_zip_directory;
        member.index = position.num_of_file;
        if (!readZip64Sizes(extra, member))
        {
            error = quoted(member) + " has a zip64 field too short for its sizes";
            return false;
        }
        m_members.push_back(std::move(member));
    }
    return true;
}

// Two passes, so an exact name wins over one that resolves to it, even when it comes later: with
// "./a.txt" before "a.txt", asking for "a.txt" finds the second. name itself is not resolved, so
// "./a.txt" does not find a member stored as "a.txt". The result points into m_members and lasts
// until the next open.
const ZipMember* ZipArchive::findMember(const std::string& name) const
{
    for (const ZipMember& member : m_members)
    {
        if (member.name == name)
        {
            return &member;
        }
    }
    for (const ZipMember& member : m_members)
    {
        std::string resolved;
        if (resolveZipMemberName(member.name, resolved) && resolved == name)
        {
            return &member;
        }
    }
    return nullptr;
}

// Where the member's data starts in the bytes: minizip finds its local header and checks it
// against the directory.
bool ZipArchive::findData(const ZipMember& member, uint64_t& start, std::string& error)
{
    unz64_file_pos position = {};
    position.pos_in_zip_directory = member.directoryPosition;
    position.num_of_file = member.index;
    int code = unzGoToFilePos64(m_archive, &position);
    if (code == UNZ_OK)
    {
        code = unzOpenCurrentFile(m_archive);
    }
    if (code != UNZ_OK)
    {
        error = quoted(member) + " does not open (" + std::to_string(code) + ")";
        return false;
    }
    // Asked while the member is open, since minizip knows the data's position only then.
    start = unzGetCurrentFileZStreamPos64(m_archive);
    // Nothing was read, so closing checks nothing; the CRC is checked by the caller.
    unzCloseCurrentFile(m_archive);
    // start is tested first so that the subtraction cannot wrap, and no sum is formed that a huge
    // zip64 size could overflow. In 1000 bytes with data starting at 900, a compressed size of 200
    // is more than the 100 left and is refused.
    if (start > m_cursor.size || member.compressedSize > m_cursor.size - start)
    {
        error = quoted(member) + " is cut short: its " + std::to_string(member.compressedSize) +
                " bytes of data end past the archive";
        return false;
    }
    return true;
}

bool ZipArchive::readMember(const ZipMember& member, const Sink& sink, std::string& error)
{
    const std::string unreadable = describeUnreadableZipMember(member);
    if (!unreadable.empty())
    {
        error = quoted(member) + " is " + unreadable + ", which is not read";
        return false;
    }
    uint64_t start = 0;
    if (m_archive == nullptr || !findData(member, start, error))
    {
        return false;
    }
    const unsigned char* data = m_cursor.data + start;
    uint64_t produced = 0;
    // zlib gives the CRC's starting value for a null buffer.
    uint32_t crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    if (member.method == kMethodStored)
    {
        // findData checked the range of compressedSize bytes, but the loop below reads size bytes,
        // so the two must agree before it runs.
        if (member.compressedSize != member.size)
        {
            error = quoted(member) + " is stored, but its sizes differ (" +
                    std::to_string(member.compressedSize) + " and " + std::to_string(member.size) +
                    " bytes)";
            return false;
        }
        while (produced < member.size)
        {
            // 150000 bytes go out as 65536, 65536 and 18928. The sink gets pointers straight into
            // the archive's bytes.
            const size_t count =
                static_cast<size_t>(std::min<uint64_t>(kChunkBytes, member.size - produced));
            crc = static_cast<uint32_t>(crc32(crc, data + produced, static_cast<uInt>(count)));
            if (!sink(data + produced, count, error))
            {
                return false;
            }
            produced += count;
        }
    }
    else
    {
        bool isSinkRefusal = false;
        std::string reason;
        if (!inflateInto(data, member.compressedSize, member.size, sink, produced, crc,
                         isSinkRefusal, reason))
        {
            error = isSinkRefusal ? reason : quoted(member) + " " + reason;
            return false;
        }
    }
    // A deflate stream can end early without an error, so the count is checked as well.
    if (produced != member.size)
    {
        error = quoted(member) + " holds " + std::to_string(produced) + " of the " +
                std::to_string(member.size) + " bytes its header says";
        return false;
    }
    // The CRC is known only after the last byte, when the sink has had all the data. A sink's
    // owner must drop what it collected when this returns false.
    if (crc != member.crc)
    {
        error = quoted(member) + " fails its CRC check";
        return false;
    }
    return true;
}

bool ZipArchive::readMember(const ZipMember& member, size_t maxBytes, ByteBuffer& out,
                            std::string& error)
{
    out.clear();
    // Compared before the size is narrowed to size_t: a size that passes fits, because maxBytes is
    // a size_t itself.
    if (member.size > maxBytes)
    {
        error = quoted(member) + " declares " + std::to_string(member.size) +
                " bytes, above the cap of " + std::to_string(maxBytes);
        return false;
    }
    const size_t length = static_cast<size_t>(member.size);
    ByteBuffer buffer = ByteBuffer::allocate(length);
    // An empty buffer is right for an empty member and means a failed allocation for the others.
    if (buffer.empty() && length > 0)
    {
        error = "cannot allocate " + std::to_string(length) + " bytes for " + quoted(member);
        return false;
    }
    size_t filled = 0;
    // Needs no bounds check of its own: the other readMember passes at most member.size bytes,
    // which is the buffer's length.
    const Sink copy = [&buffer, &filled](const unsigned char* bytes, size_t count, std::string&)
    {
        std::memcpy(buffer.data() + filled, bytes, count);
        filled += count;
        return true;
    };
    // The bytes gather in a local buffer and move to out after all checks passed, so a failure
    // leaves out empty.
    if (!readMember(member, copy, error))
    {
        return false;
    }
    out = std::move(buffer);
    return true;
}

} // namespace engine2d

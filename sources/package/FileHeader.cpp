/*
 * Converts index entries between FileHeader and their big-endian form: a fixed part with the flags
 * at byte 0, four 32-bit values at 1, 5, 9 and 13 and the name length at 17, then the name without
 * a terminator. Reading and encoding must agree on these positions. Reading checks the flags and
 * the name length but passes sizes and offsets on as found, so callers must test them, for
 * instance with isPayloadInside.
 */
#include "package/FileHeader.h"

#include "core/log/SGLog.h"
#include "package/pak_format.h"

using engine2d::SGLogError;

bool readFileHeader(pak::PakFile& file, FileHeader& header)
{
    uint8_t fixed[pak::kEntryFixedBytes];
    if (!file.read(fixed, sizeof(fixed)))
    {
        return false;
    }
    // Two bytes can state up to 65535, so the length is checked before that many bytes are read
    // into the fixed name buffer.
    const size_t nameLength = engine2d::readBigEndian16(fixed + 17);
    if (nameLength > pak::kMaxNameBytes)
    {
        SGLogError("pak entry: name length %zu is more than %zu bytes", nameLength,
                    pak::kMaxNameBytes);
        return false;
    }
    const uint8_t knownFlags = pak::kFlagFree | pak::kFlagCompressed | pak::kFlagInPackage;
    if ((fixed[0] & ~knownFlags) != 0)
    {
        SGLogError("pak entry: flags 0x%02x set bits other than free, compressed and in package",
                    fixed[0]);
        return false;
    }
    char name[pak::kMaxNameBytes];
    if (!file.read(name, nameLength))
    {
        return false;
    }
    // Filled after both reads have succeeded, so a false result leaves the caller's header as it
    // was.
    header.isFree = (fixed[0] & pak::kFlagFree) != 0;
    header.isCompressed = (fixed[0] & pak::kFlagCompressed) != 0;
    header.isInPackage = (fixed[0] & pak::kFlagInPackage) != 0;
    header.storedSize = static_cast<int32_t>(engine2d::readBigEndian32(fixed + 1));
    header.originalSize = static_cast<int32_t>(engine2d::readBigEndian32(fixed + 5));
    header.allocatedSize = static_cast<int32_t>(engine2d::readBigEndian32(fixed + 9));
    header.offset = static_cast<int32_t>(engine2d::readBigEndian32(fixed + 13));
    header.name.assign(name, nameLength);
    return true;
}

bool writeFileHeader(pak::PakFile& file, const FileHeader& header)
{
    std::vector<uint8_t> bytes;
    // The entry is encoded in memory first, so a name that is too long writes nothing to the file.
    return pak::encodeFileHeader(header, bytes) && file.write(bytes.data(), bytes.size());
}

namespace pak
{

bool encodeFileHeader(const FileHeader& header, std::vector<uint8_t>& out)
{
    if (header.name.size() > kMaxNameBytes)
    {
        SGLogError("pak entry %.32s...: name length %zu is more than %zu bytes",
                    header.name.c_str(), header.name.size(), kMaxNameBytes);
        return false;
    }
    // `out` may already hold earlier entries, so the new one starts at its present end.
    const size_t start = out.size();
    out.resize(start + kEntryFixedBytes);
    uint8_t* fixed = out.data() + start;
    fixed[0] = static_cast<uint8_t>((header.isFree ? kFlagFree : 0) |
                                    (header.isCompressed ? kFlagCompressed : 0) |
                                    (header.isInPackage ? kFlagInPackage : 0));
    engine2d::writeBigEndian(fixed + 1, static_cast<uint32_t>(header.storedSize), 4);
    engine2d::writeBigEndian(fixed + 5, static_cast<uint32_t>(header.originalSize), 4);
    engine2d::writeBigEndian(fixed + 9, static_cast<uint32_t>(header.allocatedSize), 4);
    engine2d::writeBigEndian(fixed + 13, static_cast<uint32_t>(header.offset), 4);
    engine2d::writeBigEndian(fixed + 17, static_cast<uint16_t>(header.name.size()), 2);
    out.insert(out.end(), header.name.begin(), header.name.end());
    return true;
}

bool isPayloadInside(const FileHeader& header, uint64_t fileLength)
{
    // The sign tests come first because a negative value would turn into a huge unsigned one. The
    // sum is 64-bit and cannot overflow: 100 bytes at offset 16 need a file of at least 116.
    return header.offset >= 0 && header.storedSize >= 0 &&
           static_cast<uint64_t>(header.offset) + static_cast<uint64_t>(header.storedSize) <=
               fileLength;
}

} // namespace pak

/*
 * Opens a pak, reads its four 32-bit header values and walks the index for the derived classes,
 * which decide in a callback what to keep of each entry. The header must have been read by a
 * successful open before readIndex runs, since the walk is bounded by its length and index offset.
 * Failures come back as result codes, while the details stay in members from which
 * describeOpenFailure builds its text.
 */
#include "package/Package.h"

#include "core/log/SGLog.h"
#include "package/FileHeader.h"
#include "package/pak_format.h"

#include <cerrno>
#include <climits>
#include <string>

using engine2d::SGLogError;

Package::Package(const std::string& path, pak::PakFileSystem& fileSystem)
    : m_path(path), m_fileSystem(fileSystem)
{
}

Package::~Package()
{
    // A virtual call from a destructor does not reach derived classes, so a derived class with
    // cleanup of its own must do it in its own destructor.
    Package::close();
}

int Package::close()
{
    if (m_file == nullptr)
    {
        return pak::kResultOk;
    }
    // When closing fails the file object is kept, so isOpen stays true and a further open is
    // refused.
    if (!m_file->close())
    {
        return pak::kResultCloseFailed;
    }
    m_file.reset();
    return pak::kResultOk;
}

int Package::open(bool isReadOnly, bool isStrict)
{
    // Also the case after an open that failed once the file was there, so a retry needs close
    // first.
    if (m_file != nullptr)
    {
        return pak::kResultAlreadyOpen;
    }
    // Reset so that an error left by some earlier call is not reported; if it stays 0,
    // describeOpenFailure falls back to a general text.
    errno = 0;
    m_indexDamage.clear();
    m_file = m_fileSystem.open(m_path, isReadOnly ? "rb" : "rb+");
    if (m_file == nullptr)
    {
        m_openErrno = errno;
        return pak::kResultCannotOpen;
    }
    if (!m_file->readBigEndian32(m_magic))
    {
        // Measured for the failure's description: an empty file reads no magic either.
        if (!m_file->getLength(m_fileLength))
        {
            m_fileLength = 0;
        }
        return pak::kResultReadFailed;
    }
    if (isStrict && m_magic != pak::kMagic)
    {
        return pak::kResultBadMagic;
    }
    if (!m_file->readBigEndian32(m_length))
    {
        return pak::kResultReadFailed;
    }
    // The version is read next from byte 8, so this relies on getLength keeping the read position.
    if (!m_file->getLength(m_fileLength))
    {
        return pak::kResultSeekFailed;
    }
    if (isStrict && m_length != m_fileLength)
    {
        return pak::kResultBadLength;
    }
    if (!m_file->readBigEndian32(m_version) || !m_file->readBigEndian32(m_indexOffset))
    {
        return pak::kResultReadFailed;
    }
    return pak::kResultOk;
}

std::string Package::describeOpenFailure(int result) const
{
    switch (result)
    {
    case pak::kResultCannotOpen:
        return m_openErrno != 0 ? engine2d::SGDescribeFileError(m_openErrno) : "cannot be opened";
    case pak::kResultBadMagic:
        return "not a pak: it does not begin with the pak magic";
    case pak::kResultBadLength:
        return "the header's length " + std::to_string(m_length) + " differs from the file's " +
               std::to_string(m_fileLength);
    case pak::kResultReadFailed:
        if (!m_indexDamage.empty())
        {
            return "its index is damaged: " + m_indexDamage;
        }
        return m_fileLength == 0 ? "empty file" : "cut short or its index is damaged";
    case pak::kResultSeekFailed:
        return "seeking in it failed";
    default:
        return "code " + std::to_string(result);
    }
}

int Package::readIndex(const std::function<int(FileHeader& entry)>& takeEntry)
{
    // Keeps the subtraction below from wrapping, and lets later code hold the length and offsets
    // in signed 32-bit values.
    if (m_indexOffset < pak::kHeaderBytes || m_indexOffset > m_length ||
        m_length > static_cast<uint32_t>(INT32_MAX))
    {
        m_indexDamage = "the index offset " + std::to_string(m_indexOffset) +
                        " does not fit the length " + std::to_string(m_length);
        return pak::kResultReadFailed;
    }
    if (!m_file->seek(m_indexOffset))
    {
        return pak::kResultSeekFailed;
    }
    uint32_t count = 0;
    if (!m_file->readBigEndian32(count))
    {
        return pak::kResultReadFailed;
    }
    // Every writer ends the file with the index, so its entries fill the bytes from the index
    // offset to the header's length exactly; anything else is a damaged count or entry.
    const uint64_t indexBytes = m_length - m_indexOffset;
    // The count's own four bytes. An empty pak has its index at 16 and a length of 20, so 4 equals
    // 4 and it passes with no entries.
    uint64_t readBytes = 4;
    for (uint32_t i = 0; i < count; ++i)
    {
        FileHeader entry;
        // Tested before each read, so an inflated count stops at the index's end. A name running
        // past it shows up in the next round or in the final comparison.
        if (readBytes + pak::kEntryFixedBytes > indexBytes || !readFileHeader(*m_file, entry))
        {
            m_indexDamage = "entry " + std::to_string(i) + " of " + std::to_string(count) +
                            " cannot be read within the index's " + std::to_string(indexBytes) +
                            " bytes";
            return pak::kResultReadFailed;
        }
        // Added before the callback runs, because the callback may move the entry away together
        // with its name.
        readBytes += pak::kEntryFixedBytes + entry.name.size();
        // A fault may still turn up after entries were handed over, so callers collect them aside
        // and keep them when the whole walk succeeds.
        const int result = takeEntry(entry);
        if (result != pak::kResultOk)
        {
            return result;
        }
    }
    if (readBytes != indexBytes)
    {
        m_indexDamage = "its " + std::to_string(count) + " entries take " +
                        std::to_string(readBytes) + " bytes, but " + std::to_string(indexBytes) +
                        " lie between the index offset and the header's length";
        return pak::kResultReadFailed;
    }
    return pak::kResultOk;
}

bool Package::isOpen() const
{
    return m_file != nullptr;
}

const std::string& Package::getPath() const
{
    return m_path;
}

uint32_t Package::getMagic() const
{
    return m_magic;
}

uint32_t Package::getLength() const
{
    return m_length;
}

uint32_t Package::getVersion() const
{
    return m_version;
}

uint32_t Package::getIndexOffset() const
{
    return m_indexOffset;
}

uint64_t Package::getFileLength() const
{
    return m_fileLength;
}

pak::PakFileSystem& Package::getFileSystem() const
{
    return m_fileSystem;
}

bool createEmptyPackage(const std::string& path, pak::PakFileSystem& fileSystem)
{
    // The zeroed bytes after the header serve as the index: a count of 0.
    uint8_t bytes[pak::kEmptyPackageBytes] = {};
    pak::encodeHeader(bytes, pak::kMagic, pak::kEmptyPackageBytes, pak::kVersion,
                      pak::kHeaderBytes);
    if (!fileSystem.replaceFile(path, bytes, sizeof(bytes)))
    {
        SGLogError("pak %s: cannot write the empty package", path.c_str());
        return false;
    }
    return true;
}

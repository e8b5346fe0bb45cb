/*
 * Gives random-access reads over either an open file or a block of bytes in memory. The factories
 * fill in one of the two and the size; readAt then clips each request to that size and picks the
 * source by whether there is a descriptor.
 */
#include "app/ConfigFile.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app
{

std::shared_ptr<ConfigFile> ConfigFile::openPath(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        // A missing file is the usual case (no player pak before the first start, a table
        // only in a pak): the caller says what it lacks.
        if (errno != ENOENT)
        {
            engine2d::SGLogLoadFailure("configuration", path, engine2d::SGDescribeFileError(errno));
        }
        return nullptr;
    }
    struct stat status = {};
    // Opening a directory read-only succeeds, so the type has to be checked here, before st_size
    // is taken as the length.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        engine2d::SGLogLoadFailure("configuration", path, "not a regular file");
        ::close(descriptor);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<ConfigFile> file(new ConfigFile());
    file->m_descriptor = descriptor;
    file->m_size = static_cast<uint64_t>(status.st_size);
    return file;
}

std::shared_ptr<ConfigFile> ConfigFile::fromBytes(engine2d::ByteBuffer bytes)
{
    std::shared_ptr<ConfigFile> file(new ConfigFile());
    file->m_bytes = std::move(bytes);
    // The size is read from m_bytes because `bytes` has just been moved from.
    file->m_size = file->m_bytes.size();
    return file;
}

ConfigFile::~ConfigFile()
{
    if (m_descriptor >= 0)
    {
        ::close(m_descriptor);
    }
}

size_t ConfigFile::readAt(uint64_t offset, void* data, size_t size) const
{
    if (offset >= m_size || size == 0)
    {
        return 0;
    }
    // With a size of 100, a request for 20 bytes at offset 90 is cut to 10.
    const size_t available = static_cast<size_t>(std::min<uint64_t>(size, m_size - offset));
    if (m_descriptor < 0)
    {
        std::memcpy(data, m_bytes.data() + offset, available);
        return available;
    }
    size_t done = 0;
    while (done < available)
    {
        // pread leaves the file offset alone, and it may return less than asked, hence the loop.
        const ssize_t count = ::pread(m_descriptor, static_cast<unsigned char*>(data) + done,
                                      available - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        // Zero means the file has become shorter since it was opened; as with an error, the bytes
        // read so far are still reported.
        if (count <= 0)
        {
            break;
        }
        done += static_cast<size_t>(count);
    }
    return done;
}

uint64_t ConfigFile::getSize() const
{
    return m_size;
}

} // namespace app

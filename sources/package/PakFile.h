#pragma once

#include "core/file_io/atomic_file.h"
#include "package/pak_format.h"

#include <cstddef>
#include <cstdint>

namespace pak
{

// An open file as the pak classes use it: exact reads and writes (write, sync and close come
// from WritableFile) at a position set by seek. Every call answers false on failure; the
// caller turns that into a result code.
class PakFile : public engine2d::WritableFile
{
public:
    // True only when all `size` bytes were read.
    virtual bool read(void* data, size_t size) = 0;
    virtual bool seek(uint64_t offset) = 0;
    // The file's current length; the position is kept.
    virtual bool getLength(uint64_t& length) = 0;
    // Hands buffered writes to the system.
    virtual bool flush() = 0;

    // Reads a big-endian 32-bit value at the position.
    bool readBigEndian32(uint32_t& value)
    {
        uint8_t bytes[4];
        if (!read(bytes, sizeof(bytes)))
        {
            return false;
        }
        value = engine2d::readBigEndian32(bytes);
        return true;
    }
};

} // namespace pak

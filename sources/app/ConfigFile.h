#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace app
{

// A read-only configuration source: an open file (a game pak or a loose table) or the bytes
// of an inflated pak entry. Reads take an absolute offset and never move a shared position,
// so the streams sharing one source cannot disturb each other. Shared by std::shared_ptr:
// the file stays open while a stream still reads it.
class ConfigFile
{
public:
    // Null when the file cannot be opened: silently for a missing one, else with a load-failure
    // line.
    static std::shared_ptr<ConfigFile> openPath(const std::string& path);
    static std::shared_ptr<ConfigFile> fromBytes(engine2d::ByteBuffer bytes);

    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    // Reads up to `size` bytes at `offset` and returns how many were read: fewer at the end.
    size_t readAt(uint64_t offset, void* data, size_t size) const;
    // The length when the source was opened.
    uint64_t getSize() const;

private:
    ConfigFile() = default;

    int m_descriptor = -1;
    engine2d::ByteBuffer m_bytes;
    uint64_t m_size = 0;
};

} // namespace app

#pragma once

#include "app/config_files.h"

#include <cstdint>
#include <string>

// A configuration table read field by field, with the big-endian and compact-integer
// encodings of the network marshalling. The stream reads from its own position, starting at
// the table's start plus the offset it was made with. Reads past the end of the table give
// zero for the missing bytes; a stream with no table reads zeros and touches no file. Main
// thread only.
class FileOctetsStream
{
public:
    // A null name makes a stream with no table.
    FileOctetsStream(const char* name, uint32_t offset);
    // A stream over a source opened already, from its start; it has no table to give back.
    explicit FileOctetsStream(const ConfigTableSource& source);
    // Gives the table back (closeConfigFile).
    ~FileOctetsStream();
    FileOctetsStream(const FileOctetsStream&) = delete;
    FileOctetsStream& operator=(const FileOctetsStream&) = delete;

    // Whether a pak or a loose file holds the table.
    bool hasFile() const;
    const std::string& getName() const;

    int8_t unmarshal_int8();
    int16_t unmarshal_int16();
    int32_t unmarshal_int32();
    float unmarshal_float();
    double unmarshal_double();
    bool unmarshal_bool();
    // A compact length, then that many bytes. A length running past the end of the table is
    // filled with zero bytes up to kMaxPaddedStringBytes; a longer one gives only the bytes
    // left, so a corrupt length cannot make the stream allocate gigabytes.
    std::string unmarshal_string();
    // One byte below 0x80; 0x80-0xBF: two bytes & 0x7FFF; 0xC0-0xDF: four bytes & 0x3FFFFFFF;
    // 0xE0 and above: the four bytes after it.
    uint32_t uncompact_uint32();

    static constexpr uint32_t kMaxPaddedStringBytes = 1024 * 1024;

private:
    // Reads `size` bytes at the position, zero-filling what the table does not hold, and
    // moves the position on by `size`.
    void readBytes(void* data, size_t size);
    uint32_t readBigEndian(size_t size);

    std::string m_name;
    ConfigTableSource m_source;
    uint64_t m_position = 0;
};

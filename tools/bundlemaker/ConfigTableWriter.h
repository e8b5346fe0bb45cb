#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bundlemaker
{

// Writes a configuration table from a text description, one field per line:
// "int8 N", "int16 N", "int32 N", "float X", "double X", "bool 0|1", "compact N" and
// "string TEXT" (the rest of the line). Blank lines and lines starting with "#" are skipped.
// Fields are big-endian; compact integers and string lengths use the compact encoding the
// game's configuration streams read.
class ConfigTableWriter
{
public:
    // False, with a message naming the line, for an unknown kind or a bad value.
    bool addLine(const std::string& line, int lineNumber, std::string& error);
    // Reads every line of the file.
    bool addFile(const std::string& path, std::string& error);

    const std::vector<uint8_t>& getBytes() const;

    static void appendCompact(std::vector<uint8_t>& bytes, uint32_t value);

private:
    void appendBigEndian(uint64_t value, int size);

    std::vector<uint8_t> m_bytes;
};

} // namespace bundlemaker

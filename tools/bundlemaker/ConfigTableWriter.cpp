/*
 * Turns lines of "kind value" text into the bytes of a configuration table. addFile feeds each
 * line of a file to addLine, which picks the encoding by the kind and appends to the one byte
 * buffer, so the order of the lines is the order of the fields. Nothing resets the buffer: further
 * calls add to it, and after a failure it still holds the fields before the bad line.
 */
#include "bundlemaker/ConfigTableWriter.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace bundlemaker
{

namespace
{

// Base 0 lets strtoll read 0x10 as 16 and 010 as 8. errno is cleared first because strtoll sets it
// on overflow but does not reset it. Empty text and trailing characters are refused, and `value`
// may be overwritten even when the result is false.
bool parseInteger(const std::string& text, long long low, long long high, long long& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 0);
    return errno == 0 && end != text.c_str() && *end == '\0' && value >= low && value <= high;
}

// Takes what strtod takes, "inf" and "nan" included, provided that it uses up the whole text.
bool parseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

} // namespace

// Writes the low `size` bytes, highest first: 0x1234 with size 2 gives 12 34. A negative number
// cast to uint64_t keeps its two's complement form, so -2 gives FF FE.
void ConfigTableWriter::appendBigEndian(uint64_t value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
    {
        m_bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// The top bits of the first byte tell the length: 0 for one byte, 10 for two, 110 for four. For
// example, 300 is 0x12C and becomes 81 2C.
void ConfigTableWriter::appendCompact(std::vector<uint8_t>& bytes, uint32_t value)
{
    if (value < 0x80)
    {
        bytes.push_back(static_cast<uint8_t>(value));
    }
    else if (value < 0x4000)
    {
        bytes.push_back(static_cast<uint8_t>(0x80 | (value >> 8)));
        bytes.push_back(static_cast<uint8_t>(value));
    }
    else if (value < 0x20000000)
    {
        bytes.push_back(static_cast<uint8_t>(0xC0 | (value >> 24)));
        bytes.push_back(static_cast<uint8_t>(value >> 16));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value));
    }
    else
    {
        // From 0x20000000 on, the value's top bits would run into the length mark, so a marker
        // byte precedes the full 32 bits.
        bytes.push_back(0xE0);
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
}

bool ConfigTableWriter::addLine(const std::string& line, int lineNumber, std::string& error)
{
    if (line.empty() || line[0] == '#')
    {
        return true;
    }
    // Only the first space separates, so further spaces belong to a string's text. A bare "string"
    // has an empty value and writes just the length 0.
    const size_t space = line.find(' ');
    const std::string kind = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    long long integer = 0;
    double real = 0.0;
    // When the kind matches but its value is bad, this turns false and the chain runs on to the
    // final else. The later tests compare the kind first, so they don't set it again.
    bool isValid = true;
    if (kind == "string")
    {
        appendCompact(m_bytes, static_cast<uint32_t>(value.size()));
        m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    }
    else if (kind == "int8" && (isValid = parseInteger(value, -128, 255, integer)))
    {
        // The range covers signed and unsigned spellings: -56 and 200 both write C8.
        appendBigEndian(static_cast<uint64_t>(integer), 1);
    }
    else if (kind == "int16" && (isValid = parseInteger(value, -32768, 65535, integer)))
    {
        appendBigEndian(static_cast<uint64_t>(integer), 2);
    }
    else if (kind == "int32" &&
             (isValid = parseInteger(value, -2147483648LL, 4294967295LL, integer)))
    {
        appendBigEndian(static_cast<uint64_t>(integer), 4);
    }
    else if (kind == "bool" && (isValid = parseInteger(value, 0, 1, integer)))
    {
        m_bytes.push_back(static_cast<uint8_t>(integer));
    }
    else if (kind == "compact" && (isValid = parseInteger(value, 0, 4294967295LL, integer)))
    {
        appendCompact(m_bytes, static_cast<uint32_t>(integer));
    }
    else if (kind == "float" && (isValid = parseReal(value, real)))
    {
        // Narrowed before its bits are taken, so 1.0 is written as 3F 80 00 00.
        const float single = static_cast<float>(real);
        uint32_t bits = 0;
        std::memcpy(&bits, &single, sizeof(bits));
        appendBigEndian(bits, 4);
    }
    else if (kind == "double" && (isValid = parseReal(value, real)))
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &real, sizeof(bits));
        appendBigEndian(bits, 8);
    }
    else
    {
        error = "line " + std::to_string(lineNumber) + ": " +
                (isValid ? "unknown field kind '" + kind + "'" : "bad value '" + value + "'");
        return false;
    }
    return true;
}

bool ConfigTableWriter::addFile(const std::string& path, std::string& error)
{
    std::ifstream in(path);
    if (!in)
    {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber)
    {
        if (!addLine(line, lineNumber, error))
        {
            error = path + ": " + error;
            return false;
        }
    }
    return true;
}

// The reference points into the writer: it must not outlive it, and later additions show through
// it.
const std::vector<uint8_t>& ConfigTableWriter::getBytes() const
{
    return m_bytes;
}

} // namespace bundlemaker

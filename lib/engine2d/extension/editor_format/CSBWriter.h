#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d::extension
{

struct CsbOptions
{
    // Deflates the body with zlib (the header then holds its compressed size).
    bool compress = false;
    // Writes booleans as "true" and "false" instead of "1" and "0".
    bool textBooleans = false;
};

// Writes a JSON tree as a CSB file, the layout CSBLoader reads: an 88-byte header, then a body
// of a class table (one class per object, holding its keys), a member table, a node table
// laid out breadth first (so the children of each node are consecutive records) and a pool of
// NUL-terminated texts. Every scalar is written as text: integers in decimal, other numbers in
// the shortest form that reads back to the same double. Returns no bytes for a tree the format
// cannot hold (more than 255 children under one node, more than 32767 objects, a body past
// 4 GiB), with `failure`, when given, naming the value and the limit.
std::vector<uint8_t> writeCsb(const rapidjson::Value& root, const CsbOptions& options = {},
                              std::string* failure = nullptr);

// Puts `text` (up to 63 bytes of it) at the start of the header's reserved bytes of a file
// writeCsb wrote. Files have all zeros there; the scene readers refuse a file whose first
// byte is 0.
void stampCsbHeader(std::vector<uint8_t>& file, const std::string& text);

} // namespace engine2d::extension

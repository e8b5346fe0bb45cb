/*
 * Turns a whole pak into a map from entry name to bytes, and converts FileData to and from byte
 * vectors. A failed open leaves the map empty; a failed read leaves the entries read before it.
 */
#include "pak_contents.h"

#include "package/PackageRun.h"

#include <algorithm>

bool readPakContents(const std::string& path, PakContents& contents)
{
    contents.clear();
    PackageRun package(path);
    if (package.open() != pak::kResultOk)
    {
        return false;
    }
    for (const auto& item : package.getIndex())
    {
        FileData data;
        if (package.readFile(item.first, data) != pak::kResultOk)
        {
            return false;
        }
        contents[item.first] = bytesOf(data);
    }
    return true;
}

std::vector<uint8_t> bytesOf(const FileData& data)
{
    // Empty data returns here, before its byte pointer is used.
    if (data.length <= 0)
    {
        return {};
    }
    return std::vector<uint8_t>(data.bytes.get(), data.bytes.get() + data.length);
}

FileData fileDataOf(const std::vector<uint8_t>& bytes)
{
    FileData data;
    data.allocate(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.bytes.get());
    return data;
}

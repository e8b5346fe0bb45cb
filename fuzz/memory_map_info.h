#pragma once

#include "core/tilemap_parallax_nodes/SGTMXMapInfo.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A TMX map reader whose external tileset files are held in memory: a tileset reference finds
// the file whose index is the reference's first digit ("t1.tsx" names the second file).
class MemoryMapInfo : public engine2d::SGTMXMapInfo
{
public:
    explicit MemoryMapInfo(std::vector<std::string> files) : m_files(std::move(files))
    {
    }

    bool parseXMLFile(const char* xmlFilename) override
    {
        const std::string name = xmlFilename != nullptr ? xmlFilename : "";
        const size_t slash = name.rfind('/');
        const size_t digit =
            name.find_first_of("0123456789", slash == std::string::npos ? 0 : slash);
        if (digit == std::string::npos)
        {
            return false;
        }
        const size_t index = static_cast<size_t>(name[digit] - '0');
        return index < m_files.size() && parseXMLString(m_files[index].c_str());
    }

private:
    std::vector<std::string> m_files;
};

// Reads the input as a map: its text first, then the tileset files, separated by zero bytes.
// The reader either way (reference count 1); isRead says whether the map was read.
inline MemoryMapInfo* newMemoryMap(const uint8_t* data, size_t size, bool& isRead)
{
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            parts.emplace_back();
        }
        else
        {
            parts.back() += static_cast<char>(data[i]);
        }
    }
    const std::string map = parts.front();
    parts.erase(parts.begin());
    auto* info = new MemoryMapInfo(parts);
    isRead = info->initWithXML(map.c_str(), "memory");
    return info;
}

#pragma once

#include "package/PakFileSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Files and folders held in memory, so fuzz targets run the pak code without touching the
// disk. Open files keep their bytes when the name is renamed or removed, as on POSIX.
class MemoryFileSystem : public pak::PakFileSystem
{
public:
    using Bytes = std::vector<uint8_t>;

    std::unique_ptr<pak::PakFile> open(const std::string& path, const char* mode) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    bool syncDirectory(const std::string& path) override;

    void setFile(const std::string& path, const Bytes& bytes);
    // The file's bytes, or null when there is none.
    const Bytes* getFile(const std::string& path) const;

private:
    std::map<std::string, std::shared_ptr<Bytes>> m_files;
    std::set<std::string> m_folders;
};

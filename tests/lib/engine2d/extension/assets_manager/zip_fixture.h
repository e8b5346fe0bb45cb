#pragma once

#include <zip.h>

#include <cstdio>
#include <string>
#include <vector>

namespace engine2d::test
{

// One entry of a test archive: a name ending in "/" is a folder.
struct ZipEntry
{
    std::string name;
    std::string content;
};

// A zip archive of the entries, in order, as bytes. Stored entries keep their content
// verbatim in the archive, so a test can find and spoil it.
inline std::string makeZip(const std::vector<ZipEntry>& entries, bool isStored = false)
{
    char path[] = "/tmp/engine2d_zip_XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0)
    {
        return "";
    }
    close(descriptor);
    zipFile archive = zipOpen64(path, APPEND_STATUS_CREATE);
    for (const ZipEntry& entry : entries)
    {
        zip_fileinfo info = {};
        zipOpenNewFileInZip64(archive, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                              isStored ? 0 : Z_DEFLATED, isStored ? 0 : Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(archive, entry.content.data(),
                            static_cast<unsigned>(entry.content.size()));
        zipCloseFileInZip(archive);
    }
    zipClose(archive, nullptr);
    std::string bytes;
    if (FILE* file = std::fopen(path, "rb"))
    {
        char buffer[65536];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        {
            bytes.append(buffer, count);
        }
        std::fclose(file);
    }
    std::remove(path);
    return bytes;
}

// The archive with the first copy of marker changed, so that entry fails its CRC.
inline std::string spoil(std::string archive, const std::string& marker)
{
    const size_t at = archive.find(marker);
    if (at != std::string::npos)
    {
        archive[at] = static_cast<char>(archive[at] ^ 0x20);
    }
    return archive;
}

} // namespace engine2d::test

/*
 * Builds a zip archive from a list of named members by writing it to a scratch file, then reads
 * that file back so that tests get the whole archive as one byte string.
 */
#pragma once

#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine2d_test
{

struct Member
{
    std::string name;
    std::string data;
    int method; // 0 stored, Z_DEFLATED
};

// Writes an archive with minizip's writer and returns its bytes.
inline std::string makeZip(const std::vector<Member>& members)
{
    ScratchFile file("", ".zip");
    zipFile zip = zipOpen(file.path(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    for (const Member& m : members)
    {
        zip_fileinfo info = {};
        EXPECT_EQ(zipOpenNewFileInZip(zip, m.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      m.method, Z_BEST_COMPRESSION),
                  ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, m.data.data(), static_cast<unsigned>(m.data.size())),
                  ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Closing writes the central directory at the end of the file, so the bytes are read back only
    // after it; read earlier, they would lack the archive's index.
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    std::ifstream in(file.path(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace engine2d_test

/*
 * Checks that readFileData() hands back a file's bytes unaltered in a buffer the caller frees with
 * delete[], and gives null and size 0 when nothing could be read.
 */
#include "core/platform/CQHelperFunc.h"

#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using engine2d::CQHelperFunc;
using engine2d_test::ScratchFile;

TEST(CQHelperFunc, ReadsWholeFilesWithZeroBytes)
{
    // The length 5 is needed: built from the literal alone, the string would end at the first zero
    // byte and hold just "a".
    const std::string bytes("a\0b\0\xFF", 5);
    ScratchFile file(bytes);
    size_t size = 0;
    std::unique_ptr<unsigned char[]> data(CQHelperFunc::readFileData(file.path(), "rb", &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), bytes);

    data.reset(CQHelperFunc::readFileData(file.path(), "rb", nullptr));
    EXPECT_NE(data, nullptr);
}

TEST(CQHelperFunc, NothingReadGivesNullAndSizeZero)
{
    ScratchFile empty("");
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const char* path : {empty.path(), "/nonexistent/engine2d/file", folder.c_str(), "",
                             static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(path != nullptr ? path : "null");
        // The odd start value shows that the call itself writes 0.
        size_t size = 12345;
        EXPECT_EQ(CQHelperFunc::readFileData(path, "rb", &size), nullptr);
        EXPECT_EQ(size, 0u);
    }
}

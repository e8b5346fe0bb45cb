#include "core/platform/CQHelperFunc.h"

#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using engine2d::CQHelperFunc;
using engine2d_test::ScratchFile;

TEST(CQHelperFunc, ReadsWholeFilesWithZeroBytes)
{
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
        size_t size = 12345;
        EXPECT_EQ(CQHelperFunc::readFileData(path, "rb", &size), nullptr);
        EXPECT_EQ(size, 0u);
    }
}

namespace
{

// Takes over data beginning with 'S' (the rest, reversed) and 'X' (undecodable).
bool reversingDecoder(const unsigned char* data, size_t length, std::vector<unsigned char>& out)
{
    if (data[0] == 'X')
    {
        return true;
    }
    if (data[0] != 'S')
    {
        return false;
    }
    out.assign(std::make_reverse_iterator(data + length), std::make_reverse_iterator(data + 1));
    return true;
}

} // namespace

TEST(CQHelperFunc, InstalledDecoderDecidesWhatIsHandedOut)
{
    CQHelperFunc::setSignedDataDecoder(reversingDecoder);
    struct Case
    {
        const char* stored;
        const char* handedOut; // null: nothing, size 0
    };
    const Case cases[] = {{"Sabc", "cba"}, {"plain", "plain"}, {"Xsealed", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ScratchFile file(c.stored);
        size_t size = 12345;
        std::unique_ptr<unsigned char[]> data(CQHelperFunc::readFileData(file.path(), "rb", &size));
        if (c.handedOut == nullptr)
        {
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(size, 0u);
            continue;
        }
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), c.handedOut);
    }
    CQHelperFunc::setSignedDataDecoder(nullptr);
    ScratchFile file("Sabc");
    size_t size = 0;
    std::unique_ptr<unsigned char[]> data(CQHelperFunc::readFileData(file.path(), "rb", &size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), "Sabc");
}

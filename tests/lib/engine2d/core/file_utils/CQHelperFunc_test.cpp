/*
 * Checks what CQHelperFunc::readFileData hands out for whole files, for paths that yield nothing,
 * and with a decoder installed through setSignedDataDecoder. The decoder is state shared by later
 * reads, so the test that installs it also removes it.
 */
#include "core/file_utils/CQHelperFunc.h"

#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using engine2d::ByteBuffer;
using engine2d::CQHelperFunc;
using engine2d_test::ScratchFile;

TEST(CQHelperFunc, ReadsWholeFilesWithZeroBytes)
{
    // The explicit length keeps all five bytes; without it the string would end at the first zero,
    // after "a".
    const std::string bytes("a\0b\0\xFF", 5);
    ScratchFile file(bytes);
    const ByteBuffer data = CQHelperFunc::readFileData(file.path(), "rb");
    EXPECT_EQ(std::string(data.chars(), data.size()), bytes);
}

TEST(CQHelperFunc, NothingReadGivesNullAndSizeZero)
{
    ScratchFile empty("");
    const std::string folder = std::filesystem::temp_directory_path().string();
    // The cast gives the null the same type as the other entries, which the braced list needs to
    // deduce one element type.
    for (const char* path : {empty.path(), "/nonexistent/engine2d/file", folder.c_str(), "",
                             static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(path != nullptr ? path : "null");
        EXPECT_TRUE(CQHelperFunc::readFileData(path, "rb").empty());
    }
}

namespace
{

// Takes over data beginning with 'S' (the rest, reversed) and 'X' (undecodable).
bool reversingDecoder(ByteBuffer& data)
{
    if (data.data()[0] == 'X')
    {
        data.clear();
        return true;
    }
    if (data.data()[0] != 'S')
    {
        return false;
    }
    // "Sabc" becomes "Scba", the rotation moves the marker to the end as "cbaS", and the
    // truncation drops it, leaving "cba".
    std::reverse(data.data() + 1, data.data() + data.size());
    std::rotate(data.data(), data.data() + 1, data.data() + data.size());
    data.truncate(data.size() - 1);
    return true;
}

} // namespace

TEST(CQHelperFunc, InstalledDecoderDecidesWhatIsHandedOut)
{
    CQHelperFunc::setSignedDataDecoder(reversingDecoder);
    struct Case
    {
        const char* stored;
        const char* handedOut; // null: nothing
    };
    const Case cases[] = {{"Sabc", "cba"}, {"plain", "plain"}, {"Xsealed", nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        ScratchFile file(c.stored);
        const ByteBuffer data = CQHelperFunc::readFileData(file.path(), "rb");
        EXPECT_EQ(std::string(data.chars(), data.size()),
                  c.handedOut != nullptr ? c.handedOut : "");
    }
    // Without this reset, the read below would give "cba" instead of the stored bytes.
    CQHelperFunc::setSignedDataDecoder(nullptr);
    ScratchFile file("Sabc");
    const ByteBuffer data = CQHelperFunc::readFileData(file.path(), "rb");
    EXPECT_EQ(std::string(data.chars(), data.size()), "Sabc");
}

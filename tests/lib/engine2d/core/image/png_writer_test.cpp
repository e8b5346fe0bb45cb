/*
 * Tests the PNG writer through its return value and the files it leaves behind. A written picture
 * is read back with a separate reader and compared byte for byte. Every test works in a temporary
 * folder of its own, and the failure cases also check that nothing new appears or that the old
 * file survives.
 */
#include "core/image/png_writer.h"

#include "support/TempFolder.h"
#include "support/png_test_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using engine2d::writePngRgba8;

namespace
{
// 3 × 2 pixels, every channel different, alpha included.
const std::vector<std::uint8_t> kImage = {
    255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120,
};
} // namespace

TEST(PngWriter, WritesRgbaThatReadsBackUnchanged)
{
    TempFolder folder;
    const std::string path = folder.file("image.png");
    ASSERT_TRUE(writePngRgba8(path, kImage.data(), 3, 2));

    std::vector<std::uint8_t> read;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine2d_test::readPngRgba8(path, read, width, height));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(read, kImage);
    // The writer uses this name for its temporary file, which must be gone after a success.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
}

TEST(PngWriter, RefusesImagesItCannotWrite)
{
    TempFolder folder;
    struct Case
    {
        const char* name;
        const std::uint8_t* pixels;
        int width;
        int height;
    };
    // The last case passes a buffer of only 24 bytes, so the size has to be refused before any
    // pixel is read.
    const Case cases[] = {
        {"no pixels", nullptr, 3, 2},
        {"zero width", kImage.data(), 0, 2},
        {"negative height", kImage.data(), 3, -2},
        {"side above the cap", kImage.data(), engine2d::kMaxPngSide + 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        EXPECT_FALSE(writePngRgba8(path, c.pixels, c.width, c.height));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    // The parent folder does not exist, and the writer is expected to fail rather than create it.
    EXPECT_FALSE(writePngRgba8(folder.file("missing/image.png"), kImage.data(), 3, 2));
}

TEST(PngWriter, FailedWriteKeepsTheExistingFile)
{
    TempFolder folder;
    const std::string path = folder.file("image.png");
    ASSERT_TRUE(writePngRgba8(path, kImage.data(), 3, 2));
    // The temporary file cannot be created where a folder stands.
    std::filesystem::create_directory(path + ".part");
    // Size and content both differ from the first picture, so even a partial overwrite would show
    // when reading back.
    const std::vector<std::uint8_t> other(4 * 4 * 4, 9);
    EXPECT_FALSE(writePngRgba8(path, other.data(), 4, 4));

    std::vector<std::uint8_t> read;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine2d_test::readPngRgba8(path, read, width, height));
    EXPECT_EQ(read, kImage);
}

/*
 * Checks the TGA reader on files built in memory, first for decoded pixels and then for the status
 * of refused input. Loading from bytes returns an image object even on failure, with the reason in
 * its status and no pixel data, so the status has to be looked at before the pixels. A path that
 * cannot be opened gives null instead.
 */
#include "core/tilemap_parallax_nodes/tga_image.h"
#include "tilemapwriter/TgaWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine2d_test
{
namespace
{

using namespace engine2d;
using tilemapwriter::tgaFile;

// Lets a unique_ptr release images through the library's own function, so refused images are freed
// as well when a check ends the test early.
struct TGADeleter
{
    void operator()(sgImageTGA* image) const
    {
        tgaDestroy(image);
    }
};
using TGAImage = std::unique_ptr<sgImageTGA, TGADeleter>;

TGAImage load(const std::string& file)
{
    return TGAImage(
        tgaLoadFromBytes(reinterpret_cast<const unsigned char*>(file.data()), file.size()));
}

std::vector<int> pixels(const sgImageTGA& image)
{
    // The buffer carries no length, so it is worked out from the header: 2 × 1 pixels of 24 bits
    // give 2 * 1 * 3 = 6 values. Call this only after the status is known to be TGA_OK.
    const size_t count = static_cast<size_t>(image.width) * image.height * (image.pixelDepth / 8u);
    return std::vector<int>(image.imageData, image.imageData + count);
}

TEST(TGAImage, DecodesRawAndRunLengthPixels)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<int> expected;
    };
    // Escapes such as \10 are octal, so \10 to \14 are the values 8 to 12. In a packet byte the
    // top bit marks a run and the low seven bits hold the count less one: 0x83 gives 3 + 1 = 4. A
    // run-length file that ends early still loads, with zeros for the rest.
    const Case cases[] = {
        {"24-bit raw, stored blue first",
         tgaFile(2, 2, 1, 24, 0, std::string("\1\2\3\4\5\6", 6)),
         {3, 2, 1, 6, 5, 4}},
        {"32-bit raw keeps alpha last",
         tgaFile(2, 1, 1, 32, 0, std::string("\1\2\3\4", 4)),
         {3, 2, 1, 4}},
        {"8-bit grey", tgaFile(3, 2, 2, 8, 0, std::string("\1\2\3\4", 4)), {1, 2, 3, 4}},
        {"16-bit is not swapped", tgaFile(2, 1, 1, 16, 0, std::string("\1\2", 2)), {1, 2}},
        {"rows stored top first are flipped",
         tgaFile(3, 2, 3, 8, 0x20, std::string("\1\1\2\2\3\3", 6)),
         {3, 3, 2, 2, 1, 1}},
        // 0x83: one pixel repeated 4 times; 0x02: three raw pixels.
        {"run-length packets",
         tgaFile(10, 7, 1, 24, 0, std::string("\x83\1\2\3\x02\4\5\6\7\10\11\12\13\14", 14)),
         {3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}},
        {"run-length data cut short leaves the rest unset",
         tgaFile(10, 3, 1, 8, 0, std::string("\x02\7\10", 3)),
         {7, 8, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TGAImage image = load(c.file);
        ASSERT_EQ(image->status, TGA_OK);
        // Rows stored top first are turned over during loading, so the flag is 0 for that case too
        // and callers see the bottom row first.
        EXPECT_EQ(image->flipped, 0);
        EXPECT_EQ(pixels(*image), c.expected);
    }
}

TEST(TGAImage, RefusesWhatItCannotHold)
{
    struct Case
    {
        const char* name;
        std::string file;
        int status;
    };
    // Sixteen bytes are just enough for 2 × 2 pixels of 32 bits, so cutting one off makes the raw
    // data too short, which is an error here. A TGA header has 18 bytes, so 17 are one too few.
    const std::string fourPixels(16, '\1');
    const Case cases[] = {
        {"header cut short", tgaFile(2, 2, 2, 32, 0, "").substr(0, 17), TGA_ERROR_MEMORY},
        {"colour-mapped", tgaFile(1, 2, 2, 8, 0, fourPixels), TGA_ERROR_INDEXED_COLOR},
        {"unknown type", tgaFile(9, 2, 2, 8, 0, fourPixels), TGA_ERROR_COMPRESSED_FILE},
        {"pixels cut short", tgaFile(2, 2, 2, 32, 0, fourPixels.substr(0, 15)),
         TGA_ERROR_READING_FILE},
        {"zero width", tgaFile(2, 0, 2, 32, 0, fourPixels), TGA_ERROR_BAD_HEADER},
        {"negative height", tgaFile(10, 2, -2, 32, 0, fourPixels), TGA_ERROR_BAD_HEADER},
        {"depth over 32 bits", tgaFile(10, 1, 1, 40, 0, fourPixels), TGA_ERROR_BAD_HEADER},
        {"depth of no whole bytes", tgaFile(2, 1, 1, 12, 0, fourPixels), TGA_ERROR_BAD_HEADER},
        {"zero depth", tgaFile(2, 1, 1, 0, 0, fourPixels), TGA_ERROR_BAD_HEADER},
        {"more pixels than allowed", tgaFile(10, 32767, 32767, 32, 0, fourPixels),
         TGA_ERROR_BAD_HEADER},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TGAImage image = load(c.file);
        // The object must exist to carry the status, while the pixel pointer stays null.
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->status, c.status);
        EXPECT_EQ(image->imageData, nullptr);
    }
    EXPECT_EQ(tgaLoad("/nonexistent/map.tga"), nullptr);
    // Destroying null must do nothing, so the null from a failed tgaLoad can be passed on without
    // a check.
    tgaDestroy(nullptr);
}

} // namespace
} // namespace engine2d_test

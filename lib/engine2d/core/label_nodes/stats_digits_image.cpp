/*
 * Draws the character map for the statistics display into a pixel buffer and wraps it in an image.
 * Each pattern bit that is set becomes a block of opaque white pixels in its glyph's cell, and
 * everything else stays transparent.
 */
#include "core/label_nodes/stats_digits_image.h"

#include "core/image/SGImage.h"

#include <vector>

namespace engine2d
{

namespace
{

constexpr int kImageWidth = 256;
constexpr int kImageHeight = 32;
// Each glyph is a 5 × 7 pattern drawn with 2 × 3-pixel dots, centred in its cell.
constexpr int kDotWidth = 2;
constexpr int kDotHeight = 3;
constexpr int kPatternWidth = 5;
constexpr int kPatternHeight = 7;

// Rows from the top; bit 4 is the leftmost column.
constexpr unsigned char kGlyphs[][kPatternHeight] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, // .
    {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}, // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, // :
};

} // namespace

SGImage* createStatsDigitsImage()
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kImageWidth) * kImageHeight * 4, 0);
    // The 10 × 21 pattern in a 12 × 32 cell leaves a margin of 1 pixel at the left and 5 at the
    // top.
    const int left = (static_cast<int>(kStatsGlyphWidth) - kPatternWidth * kDotWidth) / 2;
    const int top = (static_cast<int>(kStatsGlyphHeight) - kPatternHeight * kDotHeight) / 2;
    // The 13 cells take up 156 of the 256 columns. The image has room for 21 cells; more would
    // write past the right edge.
    const int glyphCount = static_cast<int>(sizeof kGlyphs / sizeof kGlyphs[0]);
    for (int glyph = 0; glyph < glyphCount; ++glyph)
    {
        for (int row = 0; row < kPatternHeight; ++row)
        {
            for (int col = 0; col < kPatternWidth; ++col)
            {
                if ((kGlyphs[glyph][row] & (0x10 >> col)) == 0)
                {
                    continue;
                }
                for (int dy = 0; dy < kDotHeight; ++dy)
                {
                    for (int dx = 0; dx < kDotWidth; ++dx)
                    {
                        // Glyph 3, row 1, column 2 starts at x = 36 + 1 + 4 = 41 and y = 5 + 3 =
                        // 8.
                        const int x = glyph * static_cast<int>(kStatsGlyphWidth) + left +
                                      col * kDotWidth + dx;
                        const int y = top + row * kDotHeight + dy;
                        unsigned char* pixel =
                            &pixels[(static_cast<size_t>(y) * kImageWidth + x) * 4];
                        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 255;
                    }
                }
            }
        }
    }
    auto* image = new SGImage();
    if (!image->initWithRGBAData(pixels.data(), kImageWidth, kImageHeight, 8))
    {
        // The reference from new is given up on both paths: at once on failure, through the
        // autorelease pool on success. A caller that keeps the image must retain it.
        image->release();
        return nullptr;
    }
    image->autorelease();
    return image;
}

} // namespace engine2d

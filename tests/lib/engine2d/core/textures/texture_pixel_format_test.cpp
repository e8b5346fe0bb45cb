/*
 * Checks the pixel format helpers against values worked out by hand, without any GL. Conversion
 * takes image bytes and a target format and fills a ByteBuffer, which stays empty when the source
 * bytes can be used as they are. The other helpers are plain lookups: row alignment, bits per
 * pixel, format names and the format chosen for an image.
 */
#include "core/textures/texture_pixel_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace engine2d;

namespace
{

// Converts a single RGBA pixel. A8 yields one byte, which leaves the rest of the word zero; the
// other formats used here yield a 16-bit word, copied in the machine's own byte order.
uint16_t convertOneWord(const unsigned char* rgba, SGTexture2DPixelFormat format)
{
    ByteBuffer out;
    EXPECT_TRUE(convertImagePixels(rgba, 1, 1, true, format, out));
    uint16_t word = 0;
    // Copying from an empty buffer would read past its end; the word then stays 0.
    if (!out.empty())
    {
        std::memcpy(&word, out.data(), format == kSGTexture2DPixelFormat_A8 ? 1 : 2);
    }
    return word;
}

TEST(TexturePixelFormat, ConvertsImagePixelsByTruncating)
{
    struct Case
    {
        unsigned char rgba[4];
        SGTexture2DPixelFormat format;
        uint16_t expected;
    };
    // Low bits are cut off, not rounded: 0x12, 0x34, 0x56, 0x78 keep their high halves, giving
    // 0x1357. 7 >> 3 and 3 >> 2 are 0, where rounding would give 1. For the single alpha bit, 128
    // gives 1 and 127 gives 0.
    const Case cases[] = {
        {{255, 255, 255, 128}, kSGTexture2DPixelFormat_RGB565, 0xFFFF},
        {{255, 255, 255, 128}, kSGTexture2DPixelFormat_RGBA4444, 0xFFF8},
        {{255, 255, 255, 128}, kSGTexture2DPixelFormat_RGB5A1, 0xFFFF},
        {{255, 255, 255, 128}, kSGTexture2DPixelFormat_A8, 0x80},
        {{7, 3, 7, 127}, kSGTexture2DPixelFormat_RGB565, 0x0000},
        {{7, 3, 7, 127}, kSGTexture2DPixelFormat_RGB5A1, 0x0000},
        {{0x12, 0x34, 0x56, 0x78}, kSGTexture2DPixelFormat_RGBA4444, 0x1357},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(stringForPixelFormat(c.format));
        EXPECT_EQ(convertOneWord(c.rgba, c.format), c.expected);
    }

    // RGB888 from RGBA drops the alpha byte; RGBA8888 keeps the image's own bytes.
    const unsigned char twoPixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ByteBuffer out;
    ASSERT_TRUE(convertImagePixels(twoPixels, 2, 1, true, kSGTexture2DPixelFormat_RGB888, out));
    ASSERT_EQ(out.size(), 6u);
    const unsigned char expected[6] = {1, 2, 3, 5, 6, 7};
    EXPECT_EQ(std::memcmp(out.data(), expected, 6), 0);
    ASSERT_TRUE(convertImagePixels(twoPixels, 2, 1, true, kSGTexture2DPixelFormat_RGBA8888, out));
    // The buffer still held 6 bytes from the call before, so the conversion must have cleared it.
    EXPECT_TRUE(out.empty());
}

TEST(TexturePixelFormat, RowAlignmentAndReportedBits)
{
    // 3 RGBA8888 pixels: 12 bytes; 3 RGB888 pixels: 9 bytes; 5 RGB565 pixels: 10 bytes.
    EXPECT_EQ(unpackAlignmentForRowBytes(12), 4);
    // The result is the largest of 8, 4, 2 and 1 that divides the row. With 4 for a 9-byte row, GL
    // would expect 3 padding bytes that are not there.
    EXPECT_EQ(unpackAlignmentForRowBytes(9), 1);
    EXPECT_EQ(unpackAlignmentForRowBytes(10), 2);
    EXPECT_EQ(unpackAlignmentForRowBytes(16), 8);

    // 32 bits are reported although the converted data takes 3 bytes a pixel, so this value does
    // not give the buffer size.
    EXPECT_EQ(bitsPerPixelForPixelFormat(kSGTexture2DPixelFormat_RGB888), 32u);
    EXPECT_EQ(bitsPerPixelForPixelFormat(kSGTexture2DPixelFormat_PVRTC2), 2u);
    EXPECT_EQ(bitsPerPixelForPixelFormat(static_cast<SGTexture2DPixelFormat>(10)), ~0u);
    EXPECT_EQ(stringForPixelFormat(static_cast<SGTexture2DPixelFormat>(10)), nullptr);
    EXPECT_STREQ(stringForPixelFormat(kSGTexture2DPixelFormat_AI88), "AI88");

    // Images without alpha ignore the default alpha format.
    EXPECT_EQ(textureFormatForImage(false, 8, kSGTexture2DPixelFormat_RGBA4444),
              kSGTexture2DPixelFormat_RGB888);
    // Without alpha the second argument decides: 8 gives RGB888, 4 gives RGB565.
    EXPECT_EQ(textureFormatForImage(false, 4, kSGTexture2DPixelFormat_RGBA4444),
              kSGTexture2DPixelFormat_RGB565);
    EXPECT_EQ(textureFormatForImage(true, 8, kSGTexture2DPixelFormat_RGBA4444),
              kSGTexture2DPixelFormat_RGBA4444);
}

} // namespace

/*
 * Checks that image bytes of several formats decode to 8-bit RGBA, that bad input is refused, and
 * that pixels can be saved and read back. Small pictures are encoded in memory by fixture helpers,
 * decoded, and compared with expected pixels, exactly for lossless formats and within a tolerance
 * where rounding or lossy coding comes in. A recurring point is premultiplied alpha: whether the
 * colours were multiplied by alpha is checked together with the flag that reports it. The same
 * table of encoded pictures feeds both the decoding test and the writer of fuzz seeds.
 */
#include "core/image/SGImage.h"

#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"
#include "lib/engine2d/core/image/image_fixtures.h"
#include "lib/engine2d/core/support/ScratchFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using engine2d::SGImage;
using namespace engine2d_test;

namespace
{

// One expected pixel, with x and y counted from the first pixel of the data. Channels are ints, so
// values computed in a test can be stored without narrowing.
struct Probe
{
    int x;
    int y;
    std::array<int, 4> rgba;
};

// Passes on whether the image accepted the bytes. With kFmtUnKnown the format is recognised from
// the bytes themselves.
bool decode(SGImage& image, const std::string& bytes, SGImage::ImageFormat format)
{
    return image.initWithImageData(bytes.data(), static_cast<int>(bytes.size()), format);
}

// Expects a loaded image with four bytes per pixel and no padding between rows: in a picture 3
// wide, pixel (1, 1) starts at byte (1 * 3 + 1) * 4 = 16. Probes must lie inside the picture,
// since the offset is not checked.
void expectPixels(const SGImage& image, const std::vector<Probe>& probes, int tolerance)
{
    for (const Probe& p : probes)
    {
        const unsigned char* pixel = image.getData() + (p.y * image.getWidth() + p.x) * 4;
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_NEAR(pixel[c], p.rgba[c], tolerance)
                << "pixel (" << p.x << ", " << p.y << ") channel " << c;
        }
    }
}

// Every pixel of a w x h picture, in row order, as probes.
std::vector<Probe> allPixels(const std::vector<std::array<int, 4>>& pixels, int width)
{
    std::vector<Probe> probes;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        // At width 3, index 4 becomes x = 4 % 3 = 1 and y = 4 / 3 = 1.
        probes.push_back({static_cast<int>(i) % width, static_cast<int>(i) / width, pixels[i]});
    }
    return probes;
}

// The sample picture with its colours premultiplied, rounded to nearest.
const std::vector<std::array<int, 4>> kSamplePremultiplied = {
    {255, 0, 0, 255}, {0, 128, 0, 128},     {0, 0, 0, 0},
    {50, 25, 13, 64}, {255, 255, 255, 255}, {0, 0, 0, 1},
};
// The same six pixels before premultiplying. In the fourth, 200 * 64 / 255 = 50.2 and 50 * 64 /
// 255 = 12.5 give the 50 and 13 above. The third keeps its blue here although its alpha is 0,
// which shows whether a path left the colours untouched.
const std::vector<std::array<int, 4>> kSampleStraight = {
    {255, 0, 0, 255},   {0, 255, 0, 128},     {0, 0, 255, 0},
    {200, 100, 50, 64}, {255, 255, 255, 255}, {10, 20, 30, 1},
};

// Colour type and bit depth stay at the fixture's defaults, which have to mean 8-bit RGBA to match
// the four bytes per pixel of sampleRgba().
std::string samplePng()
{
    PngFixture png;
    png.width = kSampleWidth;
    png.height = kSampleHeight;
    png.rows = sampleRgba();
    return writePng(png);
}

// Repeats one pixel of whatever channel count it is given: 64 times {90} fills an 8 x 8 grey
// picture, 256 times four bytes a 16 x 16 RGBA one.
std::vector<unsigned char> solid(size_t count, std::vector<unsigned char> pixel)
{
    std::vector<unsigned char> out;
    for (size_t i = 0; i < count; ++i)
    {
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

// 16 x 8: an 8 x 8 block of each colour, so a JPEG keeps them apart.
std::vector<unsigned char> twoBlocks(const std::vector<unsigned char>& left,
                                     const std::vector<unsigned char>& right)
{
    std::vector<unsigned char> out;
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 16; ++x)
        {
            // Both colours need the same number of channels, or the rows would not match the
            // channel count given to the encoder.
            const std::vector<unsigned char>& pixel = x < 8 ? left : right;
            out.insert(out.end(), pixel.begin(), pixel.end());
        }
    }
    return out;
}

// Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened reads as
// an empty string, so callers see a failed comparison and no exception.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Works on a copy, so the original stays usable. XOR with a value other than 0 is certain to
// change the byte, whatever it was. The position must be inside the string.
std::string flipped(std::string bytes, size_t at)
{
    bytes[at] = static_cast<char>(bytes[at] ^ 0x55);
    return bytes;
}

} // namespace

// The null data pointer checked here is also what the later tests look for after a first load that
// failed.
TEST(SGImage, StartsEmpty)
{
    SGImage image;
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_EQ(image.getBitsPerComponent(), 0);
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getDataLength(), 0u);
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_FALSE(image.isPremultipliedAlpha());
}

namespace
{

// Rows hold samples packed as PNG stores them, not one byte per pixel in every case: with 1-bit
// grey, the single byte 0xA0 is 101 in its top three bits and so gives white, black, white.
PngFixture pngOf(uint32_t width, uint32_t height, int colorType, int bitDepth,
                 std::vector<unsigned char> rows)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = colorType;
    png.bitDepth = bitDepth;
    png.rows = std::move(rows);
    return png;
}

// One encoded picture and what it must decode to. The format is the code handed to the decoder,
// which need not match the bytes, and isPremultiplied is the flag expected afterwards.
struct DecodeCase
{
    const char* name;
    std::string bytes;
    SGImage::ImageFormat format;
    int width;
    int height;
    bool isPremultiplied;
    std::vector<Probe> probes;
    int tolerance;
};

// One small picture of each layout the decoders expand, with the pixels it must give. The
// fuzz seeds come from the same pictures.
std::vector<DecodeCase> decodeCases()
{
    // The row holds palette indices, so the three pixels show the three entries in order. Alpha
    // 128 on the first turns its red of 255 into 128 once premultiplied.
    PngFixture palette = pngOf(3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2});
    palette.palette = {{255, 0, 0}, {0, 0, 255}, {10, 20, 30}};
    palette.paletteAlpha = {128}; // only the first entry is translucent
    // Same colours without the alpha table, so nothing is translucent: red stays at 255 and the
    // image must not report premultiplied colours.
    PngFixture opaquePalette = palette;
    opaquePalette.paletteAlpha.clear();

    PngFixture interlaced = pngOf(3, 3, PNG_COLOR_TYPE_RGB, 8, {});
    interlaced.isInterlaced = true;
    std::vector<std::array<int, 4>> interlacedPixels;
    for (int y = 0; y < 3; ++y)
    {
        for (int x = 0; x < 3; ++x)
        {
            // Colour grows with x and y, so the nine pixels all differ and one put in the wrong
            // place by the interlace passes would show up.
            const unsigned char pixel[3] = {static_cast<unsigned char>(x * 80),
                                            static_cast<unsigned char>(y * 80), 7};
            interlaced.rows.insert(interlaced.rows.end(), pixel, pixel + 3);
            interlacedPixels.push_back({x * 80, y * 80, 7, 255});
        }
    }

    const std::vector<unsigned char> orange = {200, 100, 50};
    const std::vector<unsigned char> blue = {20, 40, 220};
    // Inverted inks: cyan 0, magenta 255, yellow 255, black 0 is pure red.
    const std::vector<unsigned char> redInks = {255, 0, 0, 255};

    // Pictures without transparency get alpha 255 and stay unmarked as premultiplied; those with
    // it are multiplied, as grey 100 with alpha 51 becoming 100 * 51 / 255 = 20. Samples of 16
    // bits are reduced to 8, so 0x8080 gives 128 and 0x0101 gives 1. The JPEG and lossy WebP cases
    // probe pixels away from colour borders and allow a few steps of error.
    return {
        {"png rgba", samplePng(), SGImage::kFmtPng, 3, 2, true, allPixels(kSamplePremultiplied, 3),
         0},
        {"png rgb", writePng(pngOf(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 250, 251, 252})),
         SGImage::kFmtPng, 2, 1, false, allPixels({{1, 2, 3, 255}, {250, 251, 252, 255}}, 2), 0},
        {"png grey", writePng(pngOf(2, 1, PNG_COLOR_TYPE_GRAY, 8, {0, 200})), SGImage::kFmtPng, 2,
         1, false, allPixels({{0, 0, 0, 255}, {200, 200, 200, 255}}, 2), 0},
        {"png grey 1-bit", writePng(pngOf(3, 1, PNG_COLOR_TYPE_GRAY, 1, {0xA0})), SGImage::kFmtPng,
         3, 1, false, allPixels({{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}, 3),
         0},
        {"png grey alpha", writePng(pngOf(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 51})),
         SGImage::kFmtPng, 1, 1, true, allPixels({{20, 20, 20, 51}}, 1), 0},
        {"png palette with transparency", writePng(palette), SGImage::kFmtPng, 3, 1, true,
         allPixels({{128, 0, 0, 128}, {0, 0, 255, 255}, {10, 20, 30, 255}}, 3), 0},
        {"png opaque palette", writePng(opaquePalette), SGImage::kFmtPng, 3, 1, false,
         allPixels({{255, 0, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 255}}, 3), 0},
        {"png 16-bit",
         writePng(pngOf(1, 1, PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0x80, 0x80, 0x01, 0x01})),
         SGImage::kFmtPng, 1, 1, false, allPixels({{255, 128, 1, 255}}, 1), 0},
        {"png interlaced", writePng(interlaced), SGImage::kFmtPng, 3, 3, false,
         allPixels(interlacedPixels, 3), 0},
        // The code only routes WebP and raw data; other codes decode what the bytes are.
        {"png under the jpeg code", samplePng(), SGImage::kFmtJpg, 3, 2, true,
         allPixels(kSamplePremultiplied, 3), 0},
        {"jpeg rgb",
         writeJpeg(twoBlocks(orange, blue), 16, 8, 3),
         SGImage::kFmtJpg,
         16,
         8,
         false,
         {{0, 0, {200, 100, 50, 255}}, {15, 7, {20, 40, 220, 255}}},
         4},
        {"jpeg progressive",
         writeJpeg(twoBlocks(orange, blue), 16, 8, 3, true),
         SGImage::kFmtUnKnown,
         16,
         8,
         false,
         {{3, 3, {200, 100, 50, 255}}, {12, 4, {20, 40, 220, 255}}},
         4},
        {"jpeg grey",
         writeJpeg(solid(64, {90}), 8, 8, 1),
         SGImage::kFmtJpg,
         8,
         8,
         false,
         {{4, 4, {90, 90, 90, 255}}},
         2},
        {"jpeg cmyk",
         writeJpeg(solid(64, redInks), 8, 8, 4),
         SGImage::kFmtJpg,
         8,
         8,
         false,
         {{4, 4, {255, 0, 0, 255}}},
         4},
        {"tiff rgba", writeTiff(sampleRgba(), 3, 2, 4, EXTRASAMPLE_UNASSALPHA, COMPRESSION_NONE),
         SGImage::kFmtTiff, 3, 2, true, allPixels(kSamplePremultiplied, 3), 1},
        {"tiff rgb lzw", writeTiff({1, 2, 3, 250, 251, 252}, 2, 1, 3, 0, COMPRESSION_LZW),
         SGImage::kFmtTiff, 2, 1, false, allPixels({{1, 2, 3, 255}, {250, 251, 252, 255}}, 2), 0},
        {"tiff grey alpha", writeTiff({100, 51}, 1, 1, 2, EXTRASAMPLE_UNASSALPHA, COMPRESSION_NONE),
         SGImage::kFmtTiff, 1, 1, true, allPixels({{20, 20, 20, 51}}, 1), 1},
        // WebP through its own code keeps straight alpha; recognised from the bytes it is
        // premultiplied like the other formats.
        {"webp lossless", writeWebp(sampleRgba(), 3, 2, true), SGImage::kFmtWebp, 3, 2, false,
         allPixels(kSampleStraight, 3), 0},
        {"webp lossless recognised", writeWebp(sampleRgba(), 3, 2, true), SGImage::kFmtUnKnown, 3,
         2, true, allPixels(kSamplePremultiplied, 3), 1},
        {"webp lossy",
         writeWebp(solid(256, {200, 100, 50, 255}), 16, 16, false),
         SGImage::kFmtWebp,
         16,
         16,
         false,
         {{8, 8, {200, 100, 50, 255}}},
         6},
    };
}

} // namespace

TEST(SGImage, DecodesEveryFormatToRgba)
{
    for (const DecodeCase& c : decodeCases())
    {
        SCOPED_TRACE(c.name);
        SGImage image;
        ASSERT_TRUE(decode(image, c.bytes, c.format));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getBitsPerComponent(), 8);
        EXPECT_EQ(image.getDataLength(), size_t(c.width) * c.height * 4);
        // True even for sources without alpha, because the decoded pixels carry an alpha byte
        // either way. The premultiplied flag is what tells the sources apart.
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_EQ(image.isPremultipliedAlpha(), c.isPremultiplied);
        expectPixels(image, c.probes, c.tolerance);
    }
}

// Each case first loads a good picture and then feeds bad bytes to the same object. The second
// call must fail and leave size, flag and pixel buffer as they were, so a caller can go on using
// the earlier picture.
TEST(SGImage, RefusesBadDataAndKeepsWhatItHeld)
{
    const std::string png = samplePng();
    const std::string jpeg = writeJpeg(twoBlocks({200, 100, 50}, {20, 40, 220}), 16, 8, 3);
    const std::string lossless = writeWebp(sampleRgba(), 3, 2, true);
    const std::string lossy = writeWebp(solid(256, {200, 100, 50, 255}), 16, 16, false);
    const std::string tiff =
        writeTiff(sampleRgba(), 3, 2, 4, EXTRASAMPLE_UNASSALPHA, COMPRESSION_NONE);
    // Enough samples for a real row of 70000 RGB pixels, so the TIFF is complete and its width is
    // the reason to refuse it.
    const std::vector<unsigned char> wideRow(70000 * 3, 0);

    struct Case
    {
        const char* name;
        std::string bytes;
        SGImage::ImageFormat format;
    };
    // The cuts are chosen by format. The PNG end chunk is 12 bytes long (length, type and checksum
    // of 4 each, no data), and a JPEG ends with a 2-byte marker. Adding 6 to the position of
    // "IDAT" skips the 4 type letters and the 2-byte zlib header, so the damage falls in the
    // compressed data. A claimed 40000 x 40000 picture would need 6.4 billion bytes of RGBA and
    // must be refused from its header.
    const Case cases[] = {
        {"unknown signature", "GIF89a\x01\x00\x01\x00", SGImage::kFmtUnKnown},
        {"png signature then noise", png.substr(0, 8) + "noise noise noise", SGImage::kFmtPng},
        {"png cut in half", png.substr(0, png.size() / 2), SGImage::kFmtPng},
        {"png without its end chunk", png.substr(0, png.size() - 12), SGImage::kFmtPng},
        {"png pixel data corrupt", flipped(png, png.find("IDAT") + 6), SGImage::kFmtPng},
        {"png wider than 65535", withPngSize(png, 70000, 1), SGImage::kFmtPng},
        {"png above the byte cap", withPngSize(png, 40000, 40000), SGImage::kFmtPng},
        {"png under the webp code", png, SGImage::kFmtWebp},
        {"jpeg cut in half", jpeg.substr(0, jpeg.size() / 2), SGImage::kFmtJpg},
        {"jpeg without its end marker", jpeg.substr(0, jpeg.size() - 2), SGImage::kFmtJpg},
        {"jpeg signature then noise", jpeg.substr(0, 4) + "noise noise", SGImage::kFmtJpg},
        {"jpeg above the byte cap", withJpegSize(jpeg, 65000, 65000), SGImage::kFmtJpg},
        {"jpeg with 694 scans", writeManyScanJpeg(), SGImage::kFmtJpg},
        {"tiff cut in half", tiff.substr(0, tiff.size() / 2), SGImage::kFmtTiff},
        {"tiff wider than 65535", writeTiff(wideRow, 70000, 1, 3, 0, COMPRESSION_NONE),
         SGImage::kFmtTiff},
        {"webp lossless cut", lossless.substr(0, lossless.size() - 4), SGImage::kFmtWebp},
        {"webp lossy cut", lossy.substr(0, lossy.size() - 10), SGImage::kFmtWebp},
        {"webp lossy cut, recognised", lossy.substr(0, lossy.size() - 10), SGImage::kFmtUnKnown},
        {"webp above the byte cap", withLargestWebpSize(lossless), SGImage::kFmtWebp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGImage image;
        ASSERT_TRUE(decode(image, png, SGImage::kFmtPng));
        const unsigned char* pixels = image.getData();
        EXPECT_FALSE(decode(image, c.bytes, c.format));
        EXPECT_EQ(image.getWidth(), 3);
        EXPECT_EQ(image.getHeight(), 2);
        // Comparing the pointer shows that the buffer itself was kept, not replaced by an equal
        // one.
        EXPECT_EQ(image.getData(), pixels);
        EXPECT_TRUE(image.isPremultipliedAlpha());
    }

    // Nothing was loaded into this image beforehand, so after the refusals it must still be empty.
    SGImage image;
    EXPECT_FALSE(image.initWithImageData(png.data(), 0, SGImage::kFmtPng));
    EXPECT_FALSE(image.initWithImageData(nullptr, 100, SGImage::kFmtPng));
    EXPECT_FALSE(image.initWithWebPData(nullptr, 100));
    EXPECT_EQ(image.getData(), nullptr);
}

// Raw data carries no header, so the caller supplies width, height and bits per component. The
// bytes are taken over without premultiplying, which is why the straight sample colours are
// expected and the flag stays false.
TEST(SGImage, TakesRawRgbaAsItIs)
{
    std::vector<unsigned char> pixels = sampleRgba();
    SGImage raw;
    ASSERT_TRUE(raw.initWithImageData(pixels.data(), static_cast<int>(pixels.size()),
                                      SGImage::kFmtRawData, 3, 2, 8));
    pixels[0] = 7; // the image holds a copy
    EXPECT_EQ(raw.getWidth(), 3);
    EXPECT_EQ(raw.getHeight(), 2);
    EXPECT_EQ(raw.getBitsPerComponent(), 8);
    EXPECT_TRUE(raw.hasAlpha());
    EXPECT_FALSE(raw.isPremultipliedAlpha());
    expectPixels(raw, allPixels(kSampleStraight, 3), 0);

    SGImage direct;
    // Reads just the first pixel, whose red was set to 7 above. The 4 bits per component are
    // recorded as given; the bytes are not converted, so the 7 comes back whole.
    ASSERT_TRUE(direct.initWithRGBAData(pixels.data(), 1, 1, 4));
    EXPECT_EQ(direct.getBitsPerComponent(), 4);
    EXPECT_EQ(direct.getData()[0], 7);

    // The length is what the image is told, kept apart from the size of the buffer behind it.
    struct Case
    {
        const char* name;
        size_t length;
        int width;
        int height;
    };
    const Case cases[] = {
        {"width 0", 64, 0, 2},
        {"negative height", 64, 2, -1},
        {"wider than 65535", 70000 * 4, 70000, 1},
        {"fewer bytes than pixels", 15, 2, 2},
    };
    // As long as the longest case, so each stated length is backed by real memory. The 70000 wide
    // case has all the bytes it needs and can fail on its width alone, while 2 x 2 needs 16 bytes
    // and is given 15.
    const std::vector<unsigned char> bytes(70000 * 4, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGImage image;
        EXPECT_FALSE(image.initWithImageData(bytes.data(), static_cast<int>(c.length),
                                             SGImage::kFmtRawData, c.width, c.height, 8));
        EXPECT_EQ(image.getData(), nullptr);
    }
}

using SGImageFiles = engine2d::test::FileUtilsFixture;

TEST_F(SGImageFiles, ReadsImageFilesThroughTheFileUtilities)
{
    // The file goes under the bundle folder, and the first load finds it by a relative name
    // through the file utilities. The thread-safe variant is given the full path instead.
    writeText("bundle/pics/a.png", samplePng());
    SGImage image;
    ASSERT_TRUE(image.initWithImageFile("pics/a.png", SGImage::kFmtPng));
    expectPixels(image, allPixels(kSamplePremultiplied, 3), 0);

    SGImage loaded;
    ASSERT_TRUE(loaded.initWithImageFileThreadSafe((bundlePath() + "pics/a.png").c_str()));
    // 3 * 2 pixels of 4 bytes.
    EXPECT_EQ(loaded.getDataLength(), 24u);

    // An empty file, a missing one and a null name have to end the same way: false, with no pixels
    // held.
    writeText("bundle/empty.png", "");
    SGImage missing;
    EXPECT_FALSE(missing.initWithImageFile("empty.png"));
    EXPECT_FALSE(missing.initWithImageFile("nonexistent.png"));
    EXPECT_FALSE(missing.initWithImageFile(nullptr));
    EXPECT_EQ(missing.getData(), nullptr);
}

// Decoders keep no shared state: loader threads decode side by side, failures included.
TEST(SGImage, DecodesOnSeveralThreadsAtOnce)
{
    // One input per format, each decoded without naming its format, so recognition runs on the
    // threads too.
    const std::string inputs[] = {
        samplePng(),
        writeJpeg(twoBlocks({200, 100, 50}, {20, 40, 220}), 16, 8, 3),
        writeTiff(sampleRgba(), 3, 2, 4, EXTRASAMPLE_UNASSALPHA, COMPRESSION_LZW),
        writeWebp(sampleRgba(), 3, 2, true),
    };
    std::vector<std::thread> threads;
    // One slot per thread: each writes its own element and shares the inputs for reading alone, so
    // no lock is needed. The counts are checked on the main thread afterwards.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back(
            [&inputs, &failures, t]
            {
                for (int round = 0; round < 25; ++round)
                {
                    // Each input is decoded whole, which must work, and cut in half, which must
                    // fail, so error paths run beside successful ones. With 25 rounds over 4
                    // inputs a thread makes 200 decodes. Both images are local to the step,
                    // leaving the decoders as the one thing threads could share.
                    for (const std::string& bytes : inputs)
                    {
                        SGImage image;
                        SGImage broken;
                        const bool isDecoded = decode(image, bytes, SGImage::kFmtUnKnown);
                        const bool isBrokenDecoded =
                            decode(broken, bytes.substr(0, bytes.size() / 2), SGImage::kFmtUnKnown);
                        if (!isDecoded || isBrokenDecoded || image.getWidth() == 0)
                        {
                            ++failures[t];
                        }
                    }
                }
            });
    }
    // Joining comes before the counts are read; until then a thread may still be writing its slot.
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

namespace
{

// What a saved file holds: channels is the count stored in the file, while rgba is expanded to
// four channels whatever the file had. When isRead is false the other members mean nothing.
struct SavedPng
{
    bool isRead = false;
    int channels = 0;
    std::vector<unsigned char> rgba;
};

// Reads a saved PNG back with libpng's own reader, expanded to RGBA.
SavedPng readSavedPng(const char* path)
{
    SavedPng saved;
    // libpng's simplified reader expects a zeroed structure with its version set before the first
    // call.
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path) == 0)
    {
        return saved;
    }
    // Must be read before the format is replaced on the next line; afterwards it would be 4 for
    // each file and could not tell an RGB file from an RGBA one.
    saved.channels = PNG_IMAGE_SAMPLE_CHANNELS(png.format);
    png.format = PNG_FORMAT_RGBA;
    // The size follows from the format just set, so the buffer has room for the expanded pixels:
    // 24 bytes for the 3 x 2 sample.
    saved.rgba.resize(PNG_IMAGE_SIZE(png));
    saved.isRead = png_image_finish_read(&png, nullptr, saved.rgba.data(), 0, nullptr) != 0;
    return saved;
}

// Turns pixels written one per row into the byte run that decoders and readers give. Values must
// be within 0 to 255, as they are narrowed to bytes.
std::vector<unsigned char> flatten(const std::vector<std::array<int, 4>>& pixels)
{
    std::vector<unsigned char> out;
    for (const std::array<int, 4>& pixel : pixels)
    {
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

} // namespace

// Saving to RGBA undoes premultiplication, since PNG stores straight alpha, and leaves straight
// pixels alone. Saving to RGB drops alpha and writes the colour bytes as they are held. The file
// is read back with libpng directly, so an error in the decoder under test cannot hide one in the
// writer.
TEST(SGImage, SavesPngWithOrWithoutAlpha)
{
    SGImage premultiplied;
    ASSERT_TRUE(decode(premultiplied, samplePng(), SGImage::kFmtPng));
    const std::vector<unsigned char> straight = sampleRgba();
    SGImage raw;
    ASSERT_TRUE(raw.initWithRGBAData(straight.data(), 3, 2, 8));

    struct Case
    {
        const char* name;
        // A reference, so the two images above serve several cases without being copied; they
        // outlive the table.
        const SGImage& image;
        bool toRGB;
        int channels;
        std::vector<unsigned char> rgba;
        int tolerance;
    };
    // Alpha 0 and 1 keep no colour once premultiplied; the others come back within rounding.
    const std::vector<unsigned char> restored = flatten({{255, 0, 0, 255},
                                                         {0, 255, 0, 128},
                                                         {0, 0, 0, 0},
                                                         {200, 100, 50, 64},
                                                         {255, 255, 255, 255},
                                                         {0, 0, 0, 1}});
    // Premultiplied colours with no division: half-transparent green stays 128. Alpha reads back
    // as 255 because the file has none.
    const std::vector<unsigned char> colourBytes = flatten({{255, 0, 0, 255},
                                                            {0, 128, 0, 255},
                                                            {0, 0, 0, 255},
                                                            {50, 25, 13, 255},
                                                            {255, 255, 255, 255},
                                                            {0, 0, 0, 255}});
    // The tolerance of 2 covers rounding there and back: 50 was stored as 13 at alpha 64, and 13 *
    // 255 / 64 = 51.8 returns as about 52.
    const Case cases[] = {
        {"premultiplied to rgba", premultiplied, false, 4, restored, 2},
        {"straight to rgba", raw, false, 4, straight, 0},
        {"to rgb keeps the colour bytes", premultiplied, true, 3, colourBytes, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScratchFile file("", ".png");
        ASSERT_TRUE(c.image.saveToFile(file.path(), c.toRGB));
        const SavedPng saved = readSavedPng(file.path());
        ASSERT_TRUE(saved.isRead);
        EXPECT_EQ(saved.channels, c.channels);
        // Stops the test on a wrong size, because the loop below indexes both arrays by the same
        // count.
        ASSERT_EQ(saved.rgba.size(), c.rgba.size());
        for (size_t i = 0; i < c.rgba.size(); ++i)
        {
            EXPECT_NEAR(saved.rgba[i], c.rgba[i], c.tolerance) << "byte " << i;
        }
    }
}

// The path alone picks the format. Names without ".png" in them get JPEG, even with an extension
// that means nothing, and the first bytes of the file show which encoder ran.
TEST(SGImage, SavesJpegUnlessThePathNamesPng)
{
    const std::vector<unsigned char> orange = solid(256, {200, 100, 50, 255});
    SGImage image;
    ASSERT_TRUE(image.initWithRGBAData(orange.data(), 16, 16, 8));
    TempFolder folder;

    struct Case
    {
        const char* name;
        const char* signature;
    };
    const Case cases[] = {
        {"shot.jpg", "\xff\xd8\xff"},
        {"shot.dat", "\xff\xd8\xff"},
        {"shot.png.jpg", "\x89PNG"}, // ".png" anywhere in the path picks PNG
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        ASSERT_TRUE(image.saveToFile(path.c_str(), false));
        const std::string bytes = readFile(path);
        // The signatures contain no zero byte, so strlen gives their full length. A file shorter
        // than its signature also compares as different.
        EXPECT_EQ(bytes.compare(0, std::strlen(c.signature), c.signature), 0);
        SGImage reloaded;
        ASSERT_TRUE(decode(reloaded, bytes, SGImage::kFmtUnKnown));
        expectPixels(reloaded, {{8, 8, {200, 100, 50, 255}}}, 3);
    }
    // Saving again replaces the file, and no temporary file stays behind.
    ASSERT_TRUE(image.saveToFile(folder.file("shot.jpg").c_str()));
    // One file was saved twice, so the folder must hold exactly the three case names. A leftover
    // with another name would fail the prefix check, and any extra file the count.
    size_t fileCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.getPath()))
    {
        ++fileCount;
        EXPECT_EQ(entry.path().filename().string().find("shot."), 0u) << entry.path();
    }
    EXPECT_EQ(fileCount, std::size(cases));
}

// Refused saves report false: an image without pixels, a folder that does not exist for both PNG
// and JPEG, and a null path. The last check makes sure that the empty image left no file behind.
TEST(SGImage, ReportsSavesThatCannotHappen)
{
    SGImage image;
    EXPECT_FALSE(image.saveToFile("/tmp/never_written.png")); // no pixels
    ASSERT_TRUE(decode(image, samplePng(), SGImage::kFmtPng));
    EXPECT_FALSE(image.saveToFile("/nonexistent-folder/shot.png", false));
    EXPECT_FALSE(image.saveToFile("/nonexistent-folder/shot.jpg"));
    EXPECT_FALSE(image.saveToFile(nullptr));
    EXPECT_FALSE(std::filesystem::exists("/tmp/never_written.png"));
}

// Writes the seed corpus of the image_decode fuzz target when ENGINE2D_WRITE_IMAGE_SEEDS
// names its folder (fuzz/corpus/image_decode); otherwise there is nothing to do.
TEST(SGImage, WritesFuzzSeedsWhenAsked)
{
    // Skipped in ordinary runs, so the suite writes no seeds unless the variable is set.
    const char* folder = std::getenv("ENGINE2D_WRITE_IMAGE_SEEDS");
    if (folder == nullptr)
    {
        GTEST_SKIP() << "set ENGINE2D_WRITE_IMAGE_SEEDS to write the seeds";
    }
    std::vector<std::pair<std::string, std::string>> seeds;
    for (const DecodeCase& c : decodeCases())
    {
        // Compares bytes, not names: the PNG passed under the JPEG code equals the first case and
        // the recognised WebP equals the one before it. The first name met is the one kept.
        const bool isRepeat = std::any_of(
            seeds.begin(), seeds.end(), [&c](const auto& seed) { return seed.second == c.bytes; });
        if (isRepeat)
        {
            continue; // cases that pass the same bytes under another format code
        }
        std::string name = c.name;
        // Case names become file names, so "png rgba" is written as png_rgba.
        std::replace(name.begin(), name.end(), ' ', '_');
        seeds.emplace_back(name, c.bytes);
    }
    const std::string png = samplePng();
    // A seed that breaks off midway gives the fuzzer a start on the decoder's error paths.
    seeds.emplace_back("png_truncated", png.substr(0, png.size() / 2));
    for (const auto& [name, bytes] : seeds)
    {
        // The folder must already exist, as opening a stream does not create it; a failed open or
        // write shows up in the check on the stream below.
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << name;
    }
}

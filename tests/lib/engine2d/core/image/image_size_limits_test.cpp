/*
 * Checks that the image, TGA and PVR readers refuse tiny files whose headers announce huge
 * pictures. Fixtures are patched or written by hand, and each case pairs one with a helper that
 * runs the matching reader. The helpers reduce the different ways of reporting to one string: the
 * refusal text, or an empty string when the file was accepted. Since the expected texts are not
 * empty, an accepted file fails its case.
 */
#include "core/image/SGImage.h"
#include "core/textures/pvr/pvr_format.h"
#include "core/tilemap_parallax_nodes/tga_image.h"

#include "lib/engine2d/core/image/image_fixtures.h"
#include "lib/engine2d/core/textures/pvr/pvr_fixtures.h"
#include "support/LogLines.h"
#include "tilemapwriter/TgaWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine2d_test;

namespace
{

// A little-endian TIFF of one grey strip whose header says width x height, with no pixel data.
std::string tinyTiff(uint32_t width, uint32_t height)
{
    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        uint32_t value;
    };
    // TIFF wants the entries in ascending tag order. Type 3 is a 16-bit value and type 4 a 32-bit
    // one, so the sides use type 4 and can go beyond 65535. Rows per strip equals the height,
    // which makes a single strip.
    const Entry entries[] = {
        {256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1}, {262, 3, 1},
        {273, 4, 8},     {277, 3, 1},      {278, 4, height}, {279, 4, 1},
    };
    // The explicit length is needed because the header contains zero bytes. Its last four bytes
    // place the directory at offset 8, right behind it.
    std::string out("II*\0\x08\0\0\0", 8);
    auto put = [&out](uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
        {
            out += static_cast<char>(value >> (8 * i));
        }
    };
    put(sizeof(entries) / sizeof(entries[0]), 2);
    for (const Entry& e : entries)
    {
        put(e.tag, 2);
        // Each entry takes 12 bytes, so the file has 8 + 2 + 9 * 12 + 4 = 122. A 16-bit value may
        // be written as 4 bytes because little-endian order puts it in the first two.
        put(e.type, 2);
        put(1, 4);
        put(e.value, 4);
    }
    // A next-directory offset of zero ends the chain.
    put(0, 4);
    return out;
}

// Decodes through the image decoder; the log lines when it refuses, else nothing.
std::string imageRefusal(const std::string& bytes)
{
    // The log has to exist before the decoder runs in order to catch its lines.
    LogLines log;
    engine2d::SGImage image;
    const bool isDecoded = image.initWithImageData(bytes.data(), static_cast<int>(bytes.size()),
                                                   engine2d::SGImage::kFmtUnKnown);
    return isDecoded ? "" : log.text();
}

std::string tgaRefusal(const std::string& bytes)
{
    LogLines log;
    engine2d::sgImageTGA* image = engine2d::tgaLoadFromBytes(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // The status must be read before the image is destroyed; the log is independent of it.
    const bool isLoaded = image->status == engine2d::TGA_OK;
    engine2d::tgaDestroy(image);
    return isLoaded ? "" : log.text();
}

std::string pvrRefusal(const std::string& bytes)
{
    // Switching these capabilities on keeps a refusal from being about missing format support. The
    // reason comes back through the error pointer, not the log.
    engine2d::PVRCapabilities caps;
    caps.supportsPVRTC = true;
    caps.supportsNPOT = true;
    caps.supportsBGRA8888 = true;
    engine2d::PVRLayout layout;
    const char* error = "";
    return engine2d::readPVRData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 caps, layout, &error)
               ? ""
               : error;
}

} // namespace

// Each file is a few hundred bytes at most and announces a picture far larger than the limits
// (or, for run-length TGA, than its data could hold): the refusal must come from the size
// check, which every kind makes before allocating pixels.
TEST(ImageSizeLimits, TinyFilesAnnouncingHugeSizesAreRefusedBeforeAllocating)
{
    PngFixture png;
    png.width = kSampleWidth;
    png.height = kSampleHeight;
    png.rows = sampleRgba();
    // Baseline, as withJpegSize needs an FF C0 frame header.
    const std::string jpeg = writeJpeg(std::vector<unsigned char>(16 * 8 * 3, 90), 16, 8, 3);
    const std::string webp = writeWebp(sampleRgba(), kSampleWidth, kSampleHeight, true);

    struct Case
    {
        const char* name;
        std::string file;
        std::function<std::string(const std::string&)> refusal;
        const char* expected;
    };
    // The sizes aim at different checks. 70000 x 1 needs just 280000 bytes, so the side limit
    // alone can refuse it, while 65535 x 65535 has permitted sides and fails on its area. Raw TGA
    // at 32767 x 32767 needs 32767 * 32767 * 4 = 4294705156 bytes, slightly below 2^32. At 4096 x
    // 4096 it is the lack of data that counts: 4 bytes hold one 32-bit pixel. The run-length
    // literal is split so that the hex escape does not swallow the letters after it.
    const Case cases[] = {
        {"png 40000 x 40000", withPngSize(writePng(png), 40000, 40000), imageRefusal,
         "image png: size 40000 x 40000 refused before decoding: its RGBA pixels would take more "
         "than 256 MiB"},
        {"png 70000 x 1", withPngSize(writePng(png), 70000, 1), imageRefusal,
         "image png: size 70000 x 1 refused before decoding: a side is above 65535 pixels"},
        {"jpeg 65000 x 65000", withJpegSize(jpeg, 65000, 65000), imageRefusal,
         "image jpeg: size 65000 x 65000 refused before decoding"},
        {"tiff 60000 x 60000", tinyTiff(60000, 60000), imageRefusal,
         "image tiff: size 60000 x 60000 refused before decoding"},
        {"tiff 70000 x 1", tinyTiff(70000, 1), imageRefusal,
         "image tiff: size 70000 x 1 refused before decoding"},
        {"webp 16383 x 16383", withLargestWebpSize(webp), imageRefusal,
         "image webp: size 16383 x 16383 refused before decoding"},
        {"tga raw 32767 x 32767", tilemapwriter::tgaFile(2, 32767, 32767, 32, 0, "abcd"),
         tgaRefusal, "tga: 32767 x 32767 pixels of 32 bits need 4294705156 bytes, above the cap"},
        {"tga raw 4096 x 4096", tilemapwriter::tgaFile(2, 4096, 4096, 32, 0, "abcd"), tgaRefusal,
         "tga: 4 bytes of raw pixel data hold at most 1 of the 4096 x 4096 pixels"},
        // 23 bytes: one run of 128 pixels cannot fill 16 million.
        {"tga run-length 4096 x 4096",
         tilemapwriter::tgaFile(10, 4096, 4096, 32, 0,
                                "\xff"
                                "abcd"),
         tgaRefusal, "tga: 5 bytes of run-length pixel data hold at most 128 of the 4096 x 4096"},
        {"pvr v2 65535 x 65535", makePVRVersion2(65535, 65535, 0x12, 4, "abcd"), pvrRefusal,
         "its RGBA pixels would take more than 256 MiB"},
        {"pvr v3 65536 x 4", makePVRVersion3(65536, 4, rgba8888Format(), 1, 0, "abcd"), pvrRefusal,
         "a side is above 65535 pixels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Guards the fixtures themselves: a large file would no longer show that the header alone
        // causes the refusal.
        EXPECT_LT(c.file.size(), 1000u);
        // Searches for a part of the text, since some expected strings leave out the end of the
        // message. The second call runs only when the check fails.
        EXPECT_NE(c.refusal(c.file).find(c.expected), std::string::npos)
            << "refusal: " << c.refusal(c.file);
    }
}

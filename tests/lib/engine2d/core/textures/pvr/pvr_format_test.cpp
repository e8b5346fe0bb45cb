/*
 * Feeds PVR files built in memory to readPVRData and checks the level layout or the error text
 * that comes back. No GL is needed, because what the GL can take is passed in as PVRCapabilities.
 * The level addresses in a PVRLayout point into the input bytes, so each file string has to
 * outlive the checks made on its layout.
 */
#include "core/textures/pvr/pvr_format.h"

#include "lib/engine2d/core/textures/pvr/pvr_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using engine2d_test::makePVRVersion2;
using engine2d_test::makePVRVersion3;
using engine2d_test::rgba8888Format;

namespace
{

// The pointer refers to the string's own buffer, so it must not be taken from a temporary or kept
// across a change of the string.
const unsigned char* bytes(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

PVRCapabilities allCapabilities()
{
    PVRCapabilities caps;
    caps.supportsPVRTC = true;
    caps.supportsNPOT = true;
    caps.supportsBGRA8888 = true;
    return caps;
}

TEST(PVRFormat, WalksLevelsByTheBlockRules)
{
    // PVRTC4 8 × 8: every level counts at least 2 × 2 blocks of 8 bytes.
    const std::string pvrtc = makePVRVersion2(8, 8, 0x19, 128, std::string(128, 'x'));
    // One layout serves all three reads, so a read must also overwrite what the one before left:
    // the level count goes from 4 to 3 to 0.
    PVRLayout layout;
    const char* error = "";
    ASSERT_TRUE(readPVRData(bytes(pvrtc), pvrtc.size(), allCapabilities(), layout, &error))
        << error;
    // 8 × 8 pixels are 2 × 2 blocks, 32 bytes. The 4 × 4, 2 × 2 and 1 × 1 levels are raised to the
    // same minimum, so 128 bytes make four levels.
    ASSERT_EQ(layout.levelCount, 4u);
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(layout.levels[i].length, 32u);
        // The data follows the 52-byte header directly; the last level starts at 52 + 96 = 148.
        EXPECT_EQ(layout.levels[i].address, bytes(pvrtc) + 52 + 32 * i);
    }
    EXPECT_EQ(layout.row->pixelFormat, kSGTexture2DPixelFormat_PVRTC4);

    // RGBA8888 4 × 2 with 3 levels, 8 bytes of metadata, 52 bytes of pixels: 32, 16, then 16
    // clipped to the 4 bytes left.
    const std::string v3 =
        makePVRVersion3(4, 2, rgba8888Format(), 3, 8, std::string(8 + 52, 'y'), 2);
    ASSERT_TRUE(readPVRData(bytes(v3), v3.size(), allCapabilities(), layout, &error)) << error;
    ASSERT_EQ(layout.levelCount, 3u);
    EXPECT_EQ(layout.levels[0].address, bytes(v3) + 60);
    EXPECT_EQ(layout.levels[0].length, 32u);
    // 2 × 1 pixels take 8 bytes but count as 2 × 2, hence 16. After 32 + 16 bytes, 4 of the 52
    // remain for the last level.
    EXPECT_EQ(layout.levels[1].length, 16u);
    EXPECT_EQ(layout.levels[2].length, 4u);
    EXPECT_TRUE(layout.hasAlpha);
    // This follows from the flags value 2, the last argument given to makePVRVersion3 above.
    EXPECT_TRUE(layout.hasPremultipliedAlpha);
    EXPECT_TRUE(layout.forcePremultipliedAlpha);

    // A version 2 file without data has no levels.
    const std::string empty = makePVRVersion2(4, 4, 0x12, 0, "");
    ASSERT_TRUE(readPVRData(bytes(empty), empty.size(), allCapabilities(), layout, &error));
    EXPECT_EQ(layout.levelCount, 0u);
}

TEST(PVRFormat, RefusesBadOrUnsupportedFiles)
{
    // The cases below rely on a default-constructed value supporting none of the three features.
    PVRCapabilities none;
    struct Case
    {
        const char* name;
        std::string file;
        PVRCapabilities caps;
        const char* error;
    };
    std::string wrongTag = makePVRVersion2(4, 4, 0x12, 64, std::string(64, 'a'));
    // Byte 47 is the last of the tag "PVR!" at offset 44; the rest of the file stays valid.
    wrongTag[47] = '?';
    // 51 bytes are one short of a header. The 1 × 1 file states no level count: its 272 bytes are
    // walked in steps of 16 and reach a 17th level. The metadata length 0xFFFFFFF0 plus 52 would
    // wrap to 36 in 32 bits and seem to fit, so the check must not wrap.
    const Case cases[] = {
        {"short", std::string(51, 'P'), allCapabilities(),
         "neither a version 2 nor a version 3 header"},
        {"wrong tag", wrongTag, allCapabilities(), "neither a version 2 nor a version 3 header"},
        {"unknown v2 type", makePVRVersion2(4, 4, 0x42, 0, ""), allCapabilities(),
         "an unknown pixel type"},
        {"unknown v3 format", makePVRVersion3(4, 4, std::string(8, 'z'), 1, 0, ""),
         allCapabilities(), "an unknown pixel format"},
        {"npot without support", makePVRVersion2(3, 4, 0x12, 0, ""), none,
         "a size that is not a power of two, which this GL cannot take"},
        {"bgra without support", makePVRVersion2(4, 4, 0x1A, 0, ""), none,
         "BGRA8888 data, which this GL cannot take"},
        {"pvrtc without support", makePVRVersion2(8, 8, 0x19, 0, ""), none,
         "PVRTC data, which this GL cannot take"},
        {"pvrtc v3 without support", makePVRVersion3(8, 8, std::string(8, '\0'), 1, 0, ""),
         none, "PVRTC data, which this GL cannot take"},
        {"17 levels", makePVRVersion3(4, 4, rgba8888Format(), 17, 0, ""), allCapabilities(),
         "more than 16 mipmap levels"},
        {"17 walked levels", makePVRVersion2(1, 1, 0x12, 17 * 16, std::string(17 * 16, 'b')),
         allCapabilities(), "more than 16 mipmap levels"},
        {"v2 data past the end", makePVRVersion2(4, 4, 0x12, 65, std::string(64, 'c')),
         allCapabilities(), "a data length past the end of the file"},
        {"v3 metadata past the end", makePVRVersion3(4, 4, rgba8888Format(), 1, 0xFFFFFFF0, ""),
         allCapabilities(), "metadata past the end of the file"},
        {"zero width", makePVRVersion3(0, 4, rgba8888Format(), 1, 0, ""), allCapabilities(),
         "the size is empty"},
        {"huge height", makePVRVersion2(4, 0x80000000u, 0x12, 0, ""), allCapabilities(),
         "a side is above 65535 pixels"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PVRLayout layout;
        const char* error = "";
        EXPECT_FALSE(readPVRData(bytes(c.file), c.file.size(), c.caps, layout, &error));
        // The text is compared too, since a file refused for another reason would also return
        // false.
        EXPECT_STREQ(error, c.error);
    }
}

} // namespace

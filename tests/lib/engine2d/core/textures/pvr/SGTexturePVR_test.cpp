/*
 * Writes small PVR and packed PVR files to a temporary folder, loads each by path through
 * SGTexture2D and checks the result against a live GL. The fixtures build file bytes as strings,
 * which become byte vectors on disk. Accepted files are judged by size, format, mipmap filter or
 * drawn pixels; refused ones by a false return and, for PVR, a GL name of 0. The test releases
 * each texture before it creates the next.
 */
#include "core/textures/pvr/SGTexturePVR.h"

#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/support/compress_helpers.h"
#include "lib/engine2d/core/textures/pvr/pvr_fixtures.h"
#include "lib/engine2d/core/textures/texture_gl_fixture.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine2d::SGTexture2D;
using engine2d_test::makePVRVersion2;
using engine2d_test::makePVRVersion3;
using engine2d_test::rgba8888Format;
using engine2d_test::Rgba8;
using engine2d_test::minFilterOf;
using engine2d_test::TextureGLTest;

namespace
{

std::vector<uint8_t> toBytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A packed ".sgz" file: 16-byte header (big-endian fields), then the zlib stream.
std::string makeSgz(const std::string& content)
{
    std::string out = "SGZ!";
    // The explicit length 8 is needed because the literal starts with a zero byte, where a plain C
    // string would end.
    out += std::string("\0\0\0\x02\0\0\0\0", 8);
    const auto length = static_cast<uint32_t>(content.size());
    // Highest byte first: a content of 68 bytes (52 of header, 16 of pixels) is written as 00 00
    // 00 44.
    for (int i = 3; i >= 0; --i)
    {
        out += static_cast<char>((length >> (8 * i)) & 0xFF);
    }
    return out + engine2d_test::deflateBytes(content);
}

TEST_F(TextureGLTest, PVRFilesBecomeTextures)
{
    TempFolder folder;
    // 2 × 2 RGBA: red, green / blue, white; one level.
    const std::string pixels("\xff\0\0\xff\0\xff\0\xff\0\0\xff\xff\xff\xff\xff\xff", 16);
    folder.write("single.pvr", toBytes(makePVRVersion3(2, 2, rgba8888Format(), 1, 0, pixels)));
    // 4 × 4 RGBA8888 in version 2 with levels of 64, 16 and 16 bytes.
    folder.write("levels.pvr", toBytes(makePVRVersion2(4, 4, 0x12, 96, std::string(96, '\x40'))));
    // The mixed case of the name must not stop the file from being unpacked.
    folder.write("packed.PVR.Sgz", toBytes(makeSgz(makePVRVersion3(2, 2, rgba8888Format(), 1, 0,
                                                                  pixels))));
    // A 4 × 4 level needs 64 bytes; the file ends after 10.
    folder.write("short.pvr",
                 toBytes(makePVRVersion3(4, 4, rgba8888Format(), 1, 0, std::string(10, 'x'))));
    // pvr_format_test reads this same 8 × 8 layout when PVRTC is supported, so the refusal below
    // expects a GL without it.
    folder.write("pvrtc.pvr", toBytes(makePVRVersion2(8, 8, 0x19, 128, std::string(128, 'x'))));
    folder.write("image.pkm", toBytes(std::string(64, 'e')));

    auto* single = new SGTexture2D();
    ASSERT_TRUE(single->initFromPVRFile(folder.file("single.pvr").c_str()));
    EXPECT_EQ(single->getPixelsWide(), 2u);
    EXPECT_EQ(single->getPixelFormat(), engine2d::kSGTexture2DPixelFormat_RGBA8888);
    EXPECT_FALSE(single->hasMipmaps());
    EXPECT_EQ(minFilterOf(single), GL_LINEAR);
    // Without interpolation each of the four texels stays a solid block, so the colours sampled
    // below are not mixed with their neighbours. The blend function then writes them unchanged
    // over the background.
    single->setAliasTexParameters();
    engine2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    single->drawInRect(engine2d::SGRect(-1.0f, -1.0f, 2.0f, 2.0f));
    EXPECT_TRUE(pixelNear(32, 96, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(96, 32, Rgba8{255, 255, 255, 255}));
    single->release();

    auto* levels = new SGTexture2D();
    ASSERT_TRUE(levels->initFromPVRFile(folder.file("levels.pvr").c_str()));
    EXPECT_TRUE(levels->hasMipmaps());
    EXPECT_EQ(minFilterOf(levels), GL_LINEAR_MIPMAP_NEAREST);
    levels->release();

    auto* packed = new SGTexture2D();
    EXPECT_TRUE(packed->initFromPVRFile(folder.file("packed.PVR.Sgz").c_str()));
    EXPECT_EQ(packed->getPixelsHigh(), 2u);
    packed->release();

    // Refused files leave the texture without a GL name.
    const char* refused[] = {"short.pvr", "pvrtc.pvr", "missing.pvr"};
    for (const char* name : refused)
    {
        SCOPED_TRACE(name);
        auto* texture = new SGTexture2D();
        EXPECT_FALSE(texture->initFromPVRFile(folder.file(name).c_str()));
        EXPECT_EQ(texture->getName(), 0u);
        texture->release();
    }
    auto* etc = new SGTexture2D();
    // 64 letters 'e' carry no PKM magic, so there is no header to read.
    EXPECT_FALSE(etc->initFromETCFile(folder.file("image.pkm").c_str()));
    etc->release();
}

} // namespace

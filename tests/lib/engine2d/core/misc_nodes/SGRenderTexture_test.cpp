/*
 * Paints small off-screen textures through a real GL context and checks the pixels that come back,
 * whether read as an image, drawn in the scene or loaded again from a saved file. The read-back,
 * scene and file tests share one two-coloured picture from the fixture, so the same red and green
 * are expected in each of them. Drawing reaches a texture only between its begin call and end,
 * which is why the painting sits inside that pair. The tests that change the content scale or the
 * writable path set it back in their last lines.
 */
#include "core/misc_nodes/SGRenderTexture.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/draw_nodes/drawn_scene.h"
#include "support/TempFolder.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

// Expects four bytes per pixel and rows without padding: pixel (5, 15) of a 32-wide image starts
// at byte (15 * 32 + 5) * 4 = 1940. Row 0 is the first row in memory, whichever end of the picture
// that is, and coordinates are not checked against the size.
Rgba8 pixelOf(const SGImage& image, int x, int row)
{
    const unsigned char* p = image.getData() + (size_t(row) * image.getWidth() + x) * 4;
    return Rgba8{p[0], p[1], p[2], p[3]};
}

// Leaves alpha out of the comparison. A tolerance of 0 asks for equal colour channels, which
// lossless PNG can meet, while JPEG shifts values a little and needs some room.
bool near(const Rgba8& a, const Rgba8& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class RenderTextureTest : public SpriteSceneTest
{
protected:
    // 32 × 16: red, with green over its bottom half.
    SGRenderTexture* paintedTexture()
    {
        SGRenderTexture* texture = SGRenderTexture::create(32, 16);
        EXPECT_NE(texture, nullptr);
        texture->beginWithClear(1, 0, 0, 1);
        // The rectangle has no parent that would draw it, so it is visited by hand, after the red
        // clear and before end.
        filledRect(0, 0, 32, 8, kGreenF)->visit();
        texture->end();
        return texture;
    }
};

TEST_F(RenderTextureTest, ReadBackRowsTopDownOrBottomUp)
{
    SGRenderTexture* texture = paintedTexture();
    EXPECT_TRUE(texture->getSprite()->getTexture()->getContentSizeInPixels().equals(SGSize(32, 16)));
    // newSGImage hands its caller a reference, so the deleter calls release and not delete. With
    // true, the first row in memory is the top of the picture.
    std::unique_ptr<SGImage, void (*)(SGImage*)> flipped(texture->newSGImage(true),
                                                        [](SGImage* i) { i->release(); });
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->getWidth(), 32);
    EXPECT_EQ(flipped->getHeight(), 16);
    EXPECT_EQ(pixelOf(*flipped, 5, 0), kRed8);
    EXPECT_EQ(pixelOf(*flipped, 5, 15), kGreen8);

    std::unique_ptr<SGImage, void (*)(SGImage*)> unflipped(texture->newSGImage(false),
                                                          [](SGImage* i) { i->release(); });
    // Without the flip the rows keep GL's bottom-up order, so the same two samples swap colours.
    EXPECT_EQ(pixelOf(*unflipped, 5, 0), kGreen8);
    EXPECT_EQ(pixelOf(*unflipped, 5, 15), kRed8);
    // Rendering into the texture left the screen and its viewport alone.
    drawFrame();
    EXPECT_TRUE(pixelNear(100, 100, kBlack8));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Element 2 is the viewport's width; a viewport left over from the texture would give 32 here.
    EXPECT_EQ(viewport[2], 128);
}

TEST_F(RenderTextureTest, SpriteShowsTheTextureUprightInTheScene)
{
    SGRenderTexture* texture = paintedTexture();
    texture->setPosition(SGPoint(64, 64));
    scene->addChild(texture);
    drawFrame();
    // Centred on y 64, the 16-high picture spans 56 to 72 with green below the middle. So 60 and
    // 68 each hit one half, and 80 lies outside.
    EXPECT_TRUE(pixelNear(64, 60, kGreen8));
    EXPECT_TRUE(pixelNear(64, 68, kRed8));
    EXPECT_TRUE(pixelNear(64, 80, kBlack8));
}

TEST_F(RenderTextureTest, AutoDrawRendersTheOtherChildrenIntoTheTexture)
{
    SGRenderTexture* texture = SGRenderTexture::create(32, 32);
    texture->setPosition(SGPoint(64, 64));
    texture->addChild(filledRect(0, 0, 16, 32, kGreenF));
    texture->setClearFlags(GL_COLOR_BUFFER_BIT);
    texture->setClearColor(kRedF);
    scene->addChild(texture);
    drawFrame();
    // Off: nothing is rendered, and the child is not drawn into the scene either.
    EXPECT_TRUE(pixelNear(56, 64, kBlack8));
    // The child's rectangle would cover this pixel if it were drawn at the scene's own origin.
    EXPECT_TRUE(pixelNear(10, 10, kBlack8));

    texture->setAutoDraw(true);
    drawFrame();
    drawFrame();
    // The texture spans x 48 to 80. The child fills its left half, where 56 lies, and at 72 only
    // the red clear colour shows.
    EXPECT_TRUE(pixelNear(56, 64, kGreen8));
    EXPECT_TRUE(pixelNear(72, 64, kRed8));
    EXPECT_TRUE(pixelNear(10, 10, kBlack8));
}

TEST_F(RenderTextureTest, SavesPngAndJpegThatLoadAgain)
{
    TempFolder folder;
    SGFileUtils::sharedFileUtils()->setWritablePath(folder.getPath().c_str());
    SGRenderTexture* texture = paintedTexture();
    struct Case
    {
        const char* name;
        bool intoWritableFolder;
        int tolerance;
    };
    const Case cases[] = {
        {"as-given.png", false, 0},
        {"as-given.jpg", false, 8},
        {"writable.png", true, 0},
        {"writable.jpg", true, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The writable path points at the same temporary folder, so either way of saving leaves
        // the file where folder.file finds it.
        const bool saved = c.intoWritableFolder
                               ? texture->saveToFile(c.name, SGImage::kFmtPng)
                               : texture->saveToFile(folder.file(c.name).c_str());
        ASSERT_TRUE(saved);
        SGImage image;
        ASSERT_TRUE(image.initWithImageFile(folder.file(c.name).c_str()));
        EXPECT_TRUE(near(pixelOf(image, 5, 0), kRed8, c.tolerance));
        EXPECT_TRUE(near(pixelOf(image, 5, 15), kGreen8, c.tolerance));
    }
    // A write that fails is reported.
    EXPECT_FALSE(texture->saveToFile(folder.file("missing/folder/shot.png").c_str()));
    SGFileUtils::sharedFileUtils()->setWritablePath(nullptr);
}

TEST_F(RenderTextureTest, DepthStencilAndFields)
{
    SGRenderTexture* texture =
        SGRenderTexture::create(16, 16, kSGTexture2DPixelFormat_RGBA8888, kSGDepth24Stencil8);
    ASSERT_NE(texture, nullptr);
    // GL reports the bit depths of the framebuffer bound at the time, so they are read before end.
    texture->begin();
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    texture->end();
    EXPECT_EQ(stencilBits, 8);
    EXPECT_EQ(depthBits, 24);

    // The value is cut to a whole number, not rounded, so 2.7 gives 2.
    texture->setClearStencil(2.7f);
    EXPECT_EQ(texture->getClearStencil(), 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RenderTextureTest, SizesArePointsTimesTheContentScale)
{
    // Has to be set before create, which turns 50 × 25 points into 100 × 50 pixels.
    director->setContentScaleFactor(2);
    SGRenderTexture* texture = SGRenderTexture::create(50, 25);
    ASSERT_NE(texture, nullptr);
    SGTexture2D* pixels = texture->getSprite()->getTexture();
    EXPECT_TRUE(pixels->getContentSizeInPixels().equals(SGSize(100, 50)));
    // Without support for sizes that are no power of two, the storage grows from 100 to 128
    // pixels, while the content size stays 100.
    const unsigned int expectedWide = director->supportsNPOT() ? 100 : 128;
    EXPECT_EQ(pixels->getPixelsWide(), expectedWide);
    std::unique_ptr<SGImage, void (*)(SGImage*)> image(texture->newSGImage(true),
                                                      [](SGImage* i) { i->release(); });
    EXPECT_EQ(image->getWidth(), 100);
    director->setContentScaleFactor(1);
}

TEST_F(RenderTextureTest, RefusesSizesThatCannotBeAFramebuffer)
{
    EXPECT_EQ(SGRenderTexture::create(0, 16), nullptr);
    EXPECT_EQ(SGRenderTexture::create(16, 16, kSGTexture2DPixelFormat_RGBA8888, 0x1234), nullptr);
    // Reading the error also clears it, so it cannot show up in a later check.
    glGetError(); // the unknown renderbuffer format
}

} // namespace

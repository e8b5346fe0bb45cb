/*
 * Checks how a texture picks its pixel format, draws itself, chooses its filters and refuses input
 * it cannot take. The tests upload tiny images, draw them over the whole of clip space and compare
 * single pixels with the colours expected there. The default alpha format and the draw-call count
 * are shared beyond one texture, so the format is set back after use and the count is compared
 * with a value taken beforehand.
 */
#include "core/textures/SGTexture2D.h"

#include "core/image/SGImage.h"
#include "core/renderer/RenderServices.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "lib/engine2d/core/textures/texture_gl_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using engine2d::RenderServices;
using engine2d::SGTexture2D;
using engine2d_test::Rgba8;
using engine2d_test::minFilterOf;
using engine2d_test::TextureGLTest;

namespace
{

TEST_F(TextureGLTest, ImagePixelsUploadAndDrawThemselves)
{
    // Red, green / blue, white; no alpha, so RGB888 whatever the default alpha format.
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    // Set only around the init: the RGB888 expected below then shows that a source without alpha
    // ignores this default.
    SGTexture2D::setDefaultAlphaPixelFormat(engine2d::kSGTexture2DPixelFormat_RGBA4444);
    auto* texture = new SGTexture2D();
    ASSERT_TRUE(texture->initWithImagePixels(pixels, 2, 2, 8, false, false));
    SGTexture2D::setDefaultAlphaPixelFormat(engine2d::kSGTexture2DPixelFormat_Default);
    EXPECT_EQ(texture->getPixelFormat(), engine2d::kSGTexture2DPixelFormat_RGB888);
    EXPECT_STREQ(texture->stringForFormat(), "RGB888");
    // The two-pixel content spans the full texture width, with no padding to its right.
    EXPECT_FLOAT_EQ(texture->getMaxS(), 1.0f);
    EXPECT_EQ(texture->getContentSize().width, 2.0f);
    ASSERT_NE(texture->getShaderProgram(), nullptr);

    // Nearest sampling turns each texel into a flat quadrant, and the points read below lie in the
    // middle of the quadrants.
    texture->setAliasTexParameters();
    const uint32_t drawCalls = RenderServices::defaultDrawCallCount();
    texture->drawInRect(engine2d::SGRect(-1.0f, -1.0f, 2.0f, 2.0f));
    EXPECT_EQ(RenderServices::defaultDrawCallCount(), drawCalls + 1);
    // The image's first row (t = 0) is drawn at the top: the picture stands upright.
    EXPECT_TRUE(pixelNear(32, 96, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(pixelNear(96, 96, Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(pixelNear(32, 32, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(96, 32, Rgba8{255, 255, 255, 255}));

    EXPECT_EQ(minFilterOf(texture), GL_NEAREST);
    texture->generateMipmap();
    // The same call now picks a mipmap filter, so the filter has to be set again after the mipmaps
    // exist.
    texture->setAliasTexParameters();
    EXPECT_EQ(minFilterOf(texture), GL_NEAREST_MIPMAP_NEAREST);
    texture->setAntiAliasTexParameters();
    EXPECT_EQ(minFilterOf(texture), GL_LINEAR_MIPMAP_NEAREST);
    texture->release();

    // A decoded image with alpha takes the default alpha format.
    const unsigned char rgba[] = {255, 255, 255, 128};
    auto* image = new engine2d::SGImage();
    ASSERT_TRUE(image->initWithRGBAData(rgba, 1, 1, 8));
    auto* fromImage = new SGTexture2D();
    SGTexture2D::setDefaultAlphaPixelFormat(engine2d::kSGTexture2DPixelFormat_RGBA4444);
    EXPECT_TRUE(fromImage->initFromImage(image));
    SGTexture2D::setDefaultAlphaPixelFormat(engine2d::kSGTexture2DPixelFormat_Default);
    EXPECT_EQ(fromImage->getPixelFormat(), engine2d::kSGTexture2DPixelFormat_RGBA4444);
    EXPECT_FALSE(fromImage->initFromImage(nullptr));
    fromImage->release();
    image->release();

    // Larger than the GL takes: refused before anything is allocated.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    auto* tooWide = new SGTexture2D();
    // The array holds only 12 bytes, far fewer than a row this wide needs, so the refusal must
    // also come before the pixels are read.
    EXPECT_FALSE(tooWide->initWithImagePixels(pixels, static_cast<unsigned int>(maxSize) + 1, 1,
                                              8, false, false));
    EXPECT_EQ(tooWide->getName(), 0u);
    tooWide->release();
}

// The built-in program is taken when first asked for, drawing included; a program set in its
// place, none included, stays.
TEST_F(TextureGLTest, TheBuiltinProgramIsTakenWhenFirstAskedFor)
{
    // All four texels are red, so the centre point, where they meet, reads red under either
    // filter.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
    auto* drawn = new SGTexture2D();
    ASSERT_TRUE(drawn->initWithImagePixels(pixels, 2, 2, 8, false, false));
    const uint32_t drawCalls = RenderServices::defaultDrawCallCount();
    // Nothing has asked this texture for its program yet, so the draw itself has to fetch it.
    drawn->drawInRect(engine2d::SGRect(-1.0f, -1.0f, 2.0f, 2.0f));
    EXPECT_EQ(RenderServices::defaultDrawCallCount(), drawCalls + 1);
    EXPECT_TRUE(pixelNear(64, 64, Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(drawn->getShaderProgram(),
              engine2d::SGShaderCache::sharedShaderCache()->programForKey(
                  engine2d::kSGShader_PositionTexture));

    auto* withNone = new SGTexture2D();
    ASSERT_TRUE(withNone->initWithImagePixels(pixels, 2, 2, 8, false, false));
    withNone->setShaderProgram(nullptr);
    EXPECT_EQ(withNone->getShaderProgram(), nullptr);
    withNone->drawInRect(engine2d::SGRect(-1.0f, -1.0f, 2.0f, 2.0f));
    // Still one above the start: that one is the first texture's draw, and drawing with a null
    // program issues none.
    EXPECT_EQ(RenderServices::defaultDrawCallCount(), drawCalls + 1);
    // A new init takes the built-in program again.
    ASSERT_TRUE(withNone->initWithImagePixels(pixels, 2, 2, 8, false, false));
    EXPECT_EQ(withNone->getShaderProgram(), drawn->getShaderProgram());
    drawn->release();
    withNone->release();
}

} // namespace

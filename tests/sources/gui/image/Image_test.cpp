/*
 * Checks how images turn a pixel rectangle of a texture and a block on the screen into texture
 * coordinates and quads, and how a skin holds images by state. Most tests use textures that are
 * given a size but no pixels, since the coordinates depend on the size alone, and read the results
 * from the image or from the vertex buffer that drawTo fills in the layer. One test goes on to
 * upload and draw, then probes the surface. The scale factor is a process-wide setting that the
 * fixture resets between tests.
 */
#include "gui/image/Image.h"

#include "gui/graphic/buffer/CBuffer.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/image/Scale9Image.h"
#include "gui/image/Skin.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine2d_test::Rgba8;
using gui::Block;

namespace
{

using ImageTest = gui_test::GuiTest;

// The top-left and bottom-right corners of each quad in the buffer: x, y, right, bottom.
std::vector<std::vector<float>> quadBlocks(const gui::CBuffer* buffer)
{
    std::vector<std::vector<float>> quads;
    // Each quad has four vertices of its own.
    for (int q = 0; q < buffer->getVertexCount() / 4; ++q)
    {
        const gui::UIVertex* v = buffer->getVertexData() + q * 4;
        // Vertices 3 and 1 are diagonally opposite, so these two describe an upright quad
        // completely.
        quads.push_back({v[3].x, v[3].y, v[1].x, v[1].y});
    }
    return quads;
}

TEST_F(ImageTest, TextureRectangleFromPixmapAndFlips)
{
    auto* texture = new gui::CTexture();
    // Sets the path and size without reading a file, so sheet.png need not exist.
    texture->setLoadParams("sheet.png", 256, 128);
    // Position and size are in texture pixels: left is 64 / 256 = 0.25, top 32 / 128 = 0.25, right
    // (64 + 64) / 256 = 0.5 and bottom (32 + 32) / 128 = 0.5.
    auto* image = new gui::Image(texture, {64, 32, 64, 32});
    EXPECT_FLOAT_EQ(image->getAtlasmap().left, 0.25f);
    EXPECT_FLOAT_EQ(image->getAtlasmap().top, 0.25f);
    EXPECT_FLOAT_EQ(image->getAtlasmap().right, 0.5f);
    EXPECT_FLOAT_EQ(image->getAtlasmap().bottom, 0.5f);
    EXPECT_EQ(image->getWidth(), 64);
    EXPECT_EQ(image->getHeight(), 32);

    // A flip swaps the two opposite coordinates, so left takes the old right, 0.5, and a second
    // flip restores it.
    image->flipX();
    EXPECT_FLOAT_EQ(image->getAtlasmap().left, 0.5f);
    image->flipX();
    image->flipY();
    image->flipY();
    EXPECT_FLOAT_EQ(image->getAtlasmap().left, 0.25f);
    EXPECT_FLOAT_EQ(image->getAtlasmap().top, 0.25f);

    image->setColor({1, 2, 3, 4});
    image->setBlock({5, 6, 7, 8});
    auto* clone = static_cast<gui::Image*>(image->newClone());
    EXPECT_EQ(clone->getColor(), (gui::Color{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(clone->getBlock().height, 8.0f);
    // The clone shares the texture and does not copy it.
    EXPECT_EQ(clone->getTexture(), texture);
    clone->release();

    // A new texture is taken whole.
    auto* other = new gui::CTexture();
    other->setLoadParams("other.png", 10, 20);
    image->setTexture(other);
    EXPECT_EQ(image->getWidth(), 10);
    EXPECT_FLOAT_EQ(image->getAtlasmap().right, 1.0f);
    other->release();
    image->release();
    texture->release();
}

TEST_F(ImageTest, TexturesWithoutSizeGiveNoNaNCoordinates)
{
    // With a size of zero, a plain division for the left edge would be 0 / 0, which is NaN.
    auto* empty = new gui::CAnimTexture(1, 0, 0);
    auto* image = new gui::Image(empty, {0, 0, 10, 10});
    auto* nine = new gui::Scale9Image(empty, {0, 0, 10, 10}, {2, 2, 2, 2});
    for (float value : {image->getAtlasmap().left, image->getAtlasmap().right,
                        nine->getAtlasmap(gui::Scale9Image::kCentre).right,
                        nine->getAtlasmap(gui::Scale9Image::kBottomRight).bottom})
    {
        EXPECT_FALSE(std::isnan(value));
    }
    nine->release();
    image->release();
    empty->release();
}

TEST_F(ImageTest, NineSliceInsetsShrinkToFitTheBlock)
{
    auto* texture = new gui::CTexture();
    texture->setLoadParams("frame.png", 40, 40);
    struct Case
    {
        const char* name;
        float scale;
        Block block;
        float left;   // screen inset of the left column
        float x;      // origin after truncation
        float leftU1; // right edge of the left column in the texture
    };
    // Two insets that do not fit are cut to half the block, rounded down: 10 + 10 > 15 gives 15 /
    // 2 = 7. The texture side shrinks with them, to 7 / 40, so the corner is cropped and not
    // squeezed. When they fit, the scale factor enlarges the screen inset alone: at 2.0 it is 20
    // units for the same 10 texture pixels.
    const Case cases[] = {
        {"room for the insets", 1.0f, {0, 0, 100, 100}, 10, 0, 10.0f / 40},
        {"narrower than the insets", 1.0f, {0, 0, 15, 100}, 7, 0, 7.0f / 40},
        {"scaled insets too wide", 2.0f, {0, 0, 15, 100}, 7, 0, 7.0f / 40},
        {"scaled insets fit", 2.0f, {0, 0, 100, 100}, 20, 0, 10.0f / 40},
        {"fractional origin", 1.0f, {10.7f, 3.2f, 100, 100}, 10, 10, 10.0f / 40},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the image is made and drawn, so that the row's insets use this factor.
        gui::setScaleFactor(c.scale);
        auto* image = new gui::Scale9Image(texture, {0, 0, 40, 40}, {10, 10, 10, 10});
        image->setBlock(c.block);
        // A new layer for each row, because the texture is shared: its buffer then holds the quads
        // of this image alone.
        gui::RenderLayer* layer = makeLayer();
        image->drawTo(layer, nullptr);
        auto* buffer = static_cast<gui::CBuffer*>(layer->getBuffer(texture));
        const auto quads = quadBlocks(buffer);
        // Stops here on a wrong count, as the checks below index up to quads[8], the centre, which
        // is added last.
        ASSERT_EQ(quads.size(), 9u);
        // Top-left corner piece, then the centre.
        EXPECT_FLOAT_EQ(quads[0][0], c.x);
        EXPECT_FLOAT_EQ(quads[0][2], c.x + c.left);
        EXPECT_FLOAT_EQ(quads[8][0], c.x + c.left);
        // All the insets are equal, so left also serves for the right column. In the 15-unit block
        // the centre runs from 7 to 15 - 7 = 8.
        EXPECT_FLOAT_EQ(quads[8][2], c.x + c.block.width - c.left);
        EXPECT_FLOAT_EQ(image->getAtlasmap(gui::Scale9Image::kTopLeft).right, c.leftU1);
        // The stored insets never change.
        EXPECT_EQ(image->getInsets().left, 10);
        layer->release();
        image->release();
    }
    texture->release();
}

TEST_F(ImageTest, NineSliceDrawsCornersUnstretched)
{
    gui::UIManager::sharedManager()->init(gui_test::kLatinFont);
    // A 4 × 4 texture: a red one-pixel border around a green centre.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const bool isBorder = x == 0 || y == 0 || x == 3 || y == 3;
            const std::vector<unsigned char> rgba =
                isBorder ? std::vector<unsigned char>{255, 0, 0, 255}
                         : std::vector<unsigned char>{0, 255, 0, 255};
            pixels.insert(pixels.end(), rgba.begin(), rgba.end());
        }
    }
    auto* engineTexture = new engine2d::SGTexture2D();
    ASSERT_TRUE(engineTexture->initWithPixelData(
        pixels.data(), engine2d::kSGTexture2DPixelFormat_RGBA8888, 4, 4, engine2d::SGSize(4, 4)));
    // Nearest filtering keeps red and green from blending where the texture is enlarged; with
    // linear filtering, probes near a seam such as (15, 15) could read a mix.
    engineTexture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    auto* texture = new gui::CTexture();
    texture->loadSGTexture2D("border", engineTexture);
    engineTexture->release();

    gui::setScaleFactor(4.0f); // a 1-pixel inset becomes 4 units
    auto* image = new gui::Scale9Image(texture, {0, 0, 4, 4}, {1, 1, 1, 1});
    // The block covers x 10 to 110 and y 10 to 70. With 4-unit insets the left column ends at 14
    // and the right one starts at 106, so x = 15 is already centre and x = 107 is border.
    image->setBlock({10, 10, 100, 60});
    gui::RenderLayer* layer = makeLayer();
    layer->begin();
    image->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    EXPECT_TRUE(uiPixelNear(11, 11, Rgba8{255, 0, 0, 255}));  // corner
    EXPECT_TRUE(uiPixelNear(60, 11, Rgba8{255, 0, 0, 255}));  // top edge
    EXPECT_TRUE(uiPixelNear(107, 40, Rgba8{255, 0, 0, 255})); // right edge
    EXPECT_TRUE(uiPixelNear(60, 40, Rgba8{0, 255, 0, 255}));  // centre
    EXPECT_TRUE(uiPixelNear(15, 15, Rgba8{0, 255, 0, 255}));  // just inside the corner
    EXPECT_TRUE(uiPixelNear(120, 40, Rgba8{0, 0, 0, 0}));     // outside
    layer->release();
    image->release();
    texture->release();
}

TEST_F(ImageTest, SkinKeepsTheFirstImageOfEachState)
{
    gui::Skin* skin = gui::Skin::create();
    auto* texture = new gui::CTexture();
    auto* first = new gui::Image(texture, {0, 0, 1, 1});
    auto* second = new gui::Image(texture, {0, 0, 1, 1});
    skin->setStateImage(first, 1);
    // State 1 is taken, so this call changes nothing and the skin keeps no reference to second for
    // it.
    skin->setStateImage(second, 1);
    EXPECT_EQ(skin->getStateImage(1), first);
    EXPECT_EQ(skin->getStateImage(7), nullptr);
    skin->setStateImage(second, 7); // a looked-up empty state still takes its first image
    EXPECT_EQ(skin->getStateImage(7), second);
    // One reference is the test's own from new, the other the skin's.
    EXPECT_EQ(first->retainCount(), 2u);
    first->release();
    second->release();
    texture->release();
}

} // namespace

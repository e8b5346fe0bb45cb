/*
 * Checks when UI textures gain and lose their pixels and what they report in between. A file
 * texture knows its size from creation but becomes valid through ensureLoaded and invalid again
 * through clear, while a wrapped engine texture and a glyph atlas are valid as soon as they are
 * set up. The fixture resets the layer counter and purges the caches, so the expected layer
 * numbers and cache lookups do not depend on the order of the tests.
 */
#include "gui/graphic/texture/CTexture.h"

#include "core/textures/SGTextureCache.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/CTextureFont.h"
#include "gui/graphic/texture/texture_factories.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using gui::CTexture;

namespace
{

using TextureTest = gui_test::GuiTest;

TEST_F(TextureTest, LayersCountFromOneHundredAndClonesKeepTheirSource)
{
    // These two must be the first textures the test makes: each new one takes the next number of a
    // process-wide counter.
    auto* first = new CTexture();
    auto* second = new gui::CTextureFont(0, 0);
    EXPECT_EQ(first->getLayer(), 100);
    EXPECT_EQ(second->getLayer(), 101);

    writeImage("card.png", 8, 4);
    CTexture* loaded = gui::createTexture("card.png");
    gui::ITexture* clone = loaded->newClone();
    EXPECT_EQ(clone->getLayer(), loaded->getLayer());
    EXPECT_EQ(loaded->getWidth(), 8);
    // A clone of a file texture reports 1 × 1 until it is loaded again.
    EXPECT_EQ(clone->getWidth(), 1);
    EXPECT_EQ(clone->getHeight(), 1);
    clone->release();
    first->release();
    second->release();
}

TEST_F(TextureTest, FileTexturesLoadAtFirstUseAndUnloadAgain)
{
    writeImage("card.png", 8, 4);
    // Its size differs from card.png's, so a load that was not ignored would show in the width
    // too, 2 in place of 8.
    writeImage("other.png", 2, 2);
    CTexture* texture = gui::createTexture("card.png");
    // Only the size is learnt, and the engine's cache keeps nothing.
    EXPECT_EQ(texture->getWidth(), 8);
    EXPECT_EQ(texture->getHeight(), 4);
    EXPECT_FALSE(texture->isValid());
    EXPECT_EQ(engine2d::SGTextureCache::sharedTextureCache()->textureForKey("card.png"), nullptr);

    texture->ensureLoaded(nullptr);
    ASSERT_TRUE(texture->isValid());
    // load on a loaded texture changes nothing, not even the path.
    texture->load("other.png");
    EXPECT_EQ(texture->getLoadPath(), "card.png");
    EXPECT_EQ(texture->getWidth(), 8);

    texture->setFixed(true);
    texture->clear();
    EXPECT_TRUE(texture->isValid());
    texture->setFixed(false);
    texture->clear();
    EXPECT_FALSE(texture->isValid());
    EXPECT_EQ(engine2d::SGTextureCache::sharedTextureCache()->textureForKey("card.png"), nullptr);

    // A missing image leaves the texture invalid, keeping its size.
    CTexture* missing = gui::createTexture("missing.png", 16, 16);
    // The size was passed to the factory because there is no file to read it from.
    missing->ensureLoaded(nullptr);
    EXPECT_FALSE(missing->isValid());
    EXPECT_EQ(missing->getWidth(), 16);
}

TEST_F(TextureTest, WrappedEngineTexturesAreNeverDroppedByClear)
{
    // "solid" names no file, so pixels dropped by clear could not be loaded again.
    CTexture* texture = makeSolidTexture(1, 2, 3);
    EXPECT_EQ(texture->getTextureName(), "solid");
    EXPECT_EQ(texture->getWidth(), 2);
    texture->clear();
    texture->ensureLoaded(nullptr);
    EXPECT_TRUE(texture->isValid());
    // A null engine texture takes the wrapped one away, and the size falls back to 1.
    texture->loadSGTexture2D("none", nullptr);
    EXPECT_EQ(texture->getWidth(), 1);
    EXPECT_FALSE(texture->isValid());
    texture->release();
}

TEST_F(TextureTest, GlyphAtlasRefusesRegionsReachingItsEdges)
{
    auto* atlas = new gui::CTextureFont(64, 32);
    EXPECT_TRUE(atlas->isFont());
    EXPECT_TRUE(atlas->isValid());
    EXPECT_NE(atlas->getGLName(), 0u);
    // One byte per atlas pixel, 64 × 32 = 2048, which covers the 63 × 31 = 1953 of the region that
    // is written.
    const std::vector<unsigned char> pixels(64 * 32, 255);
    struct Case
    {
        int x, y, width, height;
        bool written;
    };
    // Origin plus size must stay strictly below the atlas size: 0 + 63 < 64 and 0 + 31 < 32 pass,
    // while 24 + 8 = 32 is refused.
    const Case cases[] = {
        {0, 0, 63, 31, true}, // one pixel short of both edges
        {0, 0, 64, 8, false}, // right edge equals the width
        {8, 24, 8, 8, false}, // bottom edge equals the height
        {64, 0, 1, 1, false}, // outside
        {-1, 0, 4, 4, false}, // negative origin
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height);
        // One counter per row, since making it zeroes the counts. Its destructor restores the real
        // functions before the next one is made; a second counter alive at the same time would
        // save the first one's wrappers as the real functions, and they would then call themselves
        // without end.
        gui_test::GLCallCounter calls;
        atlas->updateSubImage(c.x, c.y, c.width, c.height, pixels.data());
        EXPECT_EQ(calls.texSubImage2D(), c.written ? 1 : 0);
    }

    gui::resizeFontTexture(atlas, 128, 16);
    EXPECT_EQ(atlas->getWidth(), 128);
    EXPECT_EQ(atlas->getHeight(), 16);
    atlas->release();
}

TEST_F(TextureTest, AnimatedTextureSwitchesOnlyBetweenLoadedFrames)
{
    writeImage("f0.png", 4, 4, {255, 0, 0, 255});
    writeImage("f1.png", 4, 4, {0, 255, 0, 255});
    writeImage("f2.png", 4, 4, {0, 0, 255, 255});
    gui::CAnimTexture* frames = gui::createAnimTexture(3, 4, 4);
    frames->loadAnim("f0.png", 0);
    frames->loadAnim("f1.png", 1);
    frames->loadAnim("f2.png", 2);
    // Three frames take the indices 0 to 2, so this one is dropped and its file need not exist.
    frames->loadAnim("ignored.png", 3);

    frames->setCurIdx(1); // nothing loaded yet
    EXPECT_EQ(frames->getCurIdx(), -1);
    EXPECT_EQ(frames->getGLName(), 0u);
    frames->ensureLoaded(nullptr);
    EXPECT_EQ(frames->getCurIdx(), 0);
    // Each frame is a GL texture of its own, so a switch shows as a different name.
    const unsigned int first = frames->getGLName();
    frames->setCurIdx(2);
    EXPECT_NE(frames->getGLName(), first);
    frames->setCurIdx(5);
    EXPECT_EQ(frames->getCurIdx(), 2);
    frames->setFixed(true); // not for animated textures
    frames->clear();
    EXPECT_FALSE(frames->isValid());

    // No frames, no size: never valid, and nothing divides by its size.
    gui::CAnimTexture* empty = gui::createAnimTexture(0, 0, 0);
    empty->ensureLoaded(nullptr);
    EXPECT_FALSE(empty->isValid());
}

TEST_F(TextureTest, FactoriesAttachTheDefaultWidgetShaderOnceInitialised)
{
    writeImage("card.png", 8, 4);
    EXPECT_EQ(gui::createTexture("card.png")->getShader(), nullptr);
    // The shader is attached when a texture is created, so the check below makes a new one after
    // init.
    gui::UIManager::sharedManager()->init(gui_test::kLatinFont);
    EXPECT_EQ(gui::createTexture("card.png")->getShader(),
              gui::UIManager::sharedManager()->getWidgetShader());
}

} // namespace

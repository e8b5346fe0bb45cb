/*
 * Checks what a render layer puts on the surface and how many GL draws it needs. A frame has a
 * fixed order: begin, then each image adds its quads to a buffer fetched by texture, then upload
 * hands the buffers to GL and draw issues them. drawFrame runs these steps, and the tests read
 * pixels or call counts afterwards. Others cover releasing and restoring GL resources, cloning,
 * the blend state left to the engine, the camera's matrix and the logging of GL errors.
 */
#include "gui/graphic/render/RenderLayer.h"

#include "gui/graphic/buffer/CBuffer.h"
#include "gui/graphic/render/ui_rendering.h"
#include "gui/graphic/texture/CTextureFont.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using engine2d_test::Rgba8;
using gui::Block;
using gui::Image;
using gui::RenderLayer;

namespace
{

class RenderLayerTest : public gui_test::GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::UIManager::sharedManager()->init(gui_test::kLatinFont);
        layer = makeLayer();
    }
    void TearDown() override
    {
        // The layer goes first, while what the fixture set up still stands.
        layer->release();
        GuiTest::TearDown();
    }

    // Images are added in list order, which is the painter's order the tests rely on. An empty
    // list still runs a whole frame.
    void drawFrame(const std::vector<gui::IImage*>& images)
    {
        layer->begin();
        for (gui::IImage* image : images)
        {
            image->drawTo(layer, nullptr);
        }
        layer->upload();
        layer->draw();
    }

    RenderLayer* layer = nullptr;
};

TEST_F(RenderLayerTest, GroupsConsecutiveImagesOfOneTextureIntoRuns)
{
    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    gui::CTexture* blue = makeSolidTexture(0, 0, 255);
    auto* a1 = new Image(red, {0, 0, 2, 2});
    auto* a2 = new Image(red, {0, 0, 2, 2});
    auto* b = new Image(blue, {0, 0, 2, 2});
    auto* a3 = new Image(red, {0, 0, 2, 2});
    a1->setBlock({0, 0, 20, 20});
    a2->setBlock({20, 0, 20, 20});
    b->setBlock({10, 10, 20, 20});  // over a1 and a2
    // Same texture as a1 and a2, but it cannot join their run: it would then be drawn before b and
    // end up under it.
    a3->setBlock({25, 15, 10, 10}); // over b again

    gui_test::GLCallCounter calls;
    drawFrame({a1, a2, b, a3});
    // Runs A, B, A: one draw each, in painter's order.
    EXPECT_EQ(calls.drawElements(), 3);
    EXPECT_EQ(layer->getLastDrawCalls(), 3);
    // (5, 5) is in a1 alone. (15, 15) is in both a1 and b, and the later b shows. (30, 20) is in
    // a3, and (50, 50) is in no image.
    EXPECT_TRUE(uiPixelNear(5, 5, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(uiPixelNear(15, 15, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(uiPixelNear(30, 20, Rgba8{255, 0, 0, 255}));
    EXPECT_TRUE(uiPixelNear(50, 50, Rgba8{0, 0, 0, 0}));

    // The next frame recycles the buffers; an empty frame draws nothing at all.
    calls.reset();
    drawFrame({});
    EXPECT_EQ(calls.drawElements(), 0);

    for (gui::IObject* object : std::vector<gui::IObject*>{a1, a2, b, a3, red, blue})
    {
        object->release();
    }
}

TEST_F(RenderLayerTest, GlyphsAreDrawnAboveImagesWhateverTheOrder)
{
    // A glyph atlas with one opaque 4 × 4 cell at its top-left.
    auto* atlas = new gui::CTextureFont(16, 16);
    // One byte of opacity for each of the 4 · 4 texels; the green comes from the image's colour.
    const std::vector<unsigned char> opaque(16, 255);
    atlas->updateSubImage(0, 0, 4, 4, opaque.data());
    auto* glyph = new Image(atlas, {0, 0, 4, 4});
    glyph->setColor({0, 255, 0, 255});
    glyph->setBlock({10, 10, 20, 20});

    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    auto* image = new Image(red, {0, 0, 2, 2});
    image->setBlock({0, 0, 40, 40});

    // The glyph is added first and lies wholly inside the image's block, so plain painter's order
    // would hide it. (20, 20) is in both, (35, 35) in the image only.
    drawFrame({glyph, image});
    EXPECT_TRUE(uiPixelNear(20, 20, Rgba8{0, 255, 0, 255}));
    EXPECT_TRUE(uiPixelNear(35, 35, Rgba8{255, 0, 0, 255}));

    glyph->release();
    atlas->release();
    image->release();
    red->release();
}

TEST_F(RenderLayerTest, QuadsPastSixteenBitIndicesStillDrawTheirOwnVertices)
{
    gui::CTexture* white = makeSolidTexture(255, 255, 255);
    auto* buffer = static_cast<gui::CBuffer*>(layer->getBuffer(white));
    layer->begin();
    buffer = static_cast<gui::CBuffer*>(layer->getBuffer(white));
    // 16,384 quads fill the first 65,536 vertices; the next quad must not wrap onto them.
    const Block clip = gui::IImage::kDefaultClip;
    for (int i = 0; i < 16384; ++i)
    {
        buffer->addQuad({0, 0, 1, 1}, {0, 0, 1, 1}, clip, {255, 0, 0, 255});
    }
    buffer->addQuad({50, 50, 10, 10}, {0, 0, 1, 1}, clip, {0, 0, 255, 255});
    // The last quad's corners are vertices 65,536 to 65,539, which cut to 16 bits would be 0 to 3.
    // The layer therefore needs a second draw for the same texture.
    EXPECT_EQ(buffer->getVertexCount(), 65540);

    gui_test::GLCallCounter calls;
    layer->upload();
    layer->draw();
    EXPECT_EQ(calls.drawElements(), 2);
    // With wrapped indices the last quad would land on the first one's corners and leave this
    // pixel clear.
    EXPECT_TRUE(uiPixelNear(55, 55, Rgba8{0, 0, 255, 255}));
    EXPECT_TRUE(uiPixelNear(0, 0, Rgba8{255, 0, 0, 255}));
    white->release();
}

TEST_F(RenderLayerTest, ReleasedResourcesComeBackForTheNextDraw)
{
    writeImage("red.png", 4, 4);
    gui::CTexture* fromFile = gui::createTexture("red.png");
    auto* image = new Image(fromFile, {0, 0, 4, 4});
    image->setBlock({0, 0, 30, 30});
    drawFrame({image});
    ASSERT_TRUE(fromFile->isValid()); // loaded at its first draw
    // Asking again for the texture of the last run gives that run's buffer, as its 6 uploaded
    // indices show.
    auto* buffer = static_cast<gui::CBuffer*>(layer->getBuffer(fromFile));
    EXPECT_EQ(buffer->getUploadedIndexCount(), 6);

    layer->releaseResources();
    EXPECT_FALSE(fromFile->isValid());
    EXPECT_EQ(buffer->getUploadedIndexCount(), 0);
    EXPECT_EQ(buffer->getIndexCount(), 6); // the client copy stays

    layer->restoreResources();
    EXPECT_TRUE(fromFile->isValid());
    EXPECT_EQ(buffer->getUploadedIndexCount(), 6);
    // The first frame's red is still on the surface; without this clear the pixel check would pass
    // even if the draw did nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    layer->draw();
    EXPECT_TRUE(uiPixelNear(15, 15, Rgba8{255, 0, 0, 255}));
    image->release();
}

TEST_F(RenderLayerTest, EngineDrawsAfterTheUIGetTheBlendingTheyAskFor)
{
    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    auto* image = new Image(red, {0, 0, 2, 2});
    image->setBlock({0, 0, 40, 40});
    // Sets the engine's cache to the very values asked for again below, so that a stale cache
    // would take the second call for a repeat.
    engine2d::glStateBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawFrame({image});
    // The UI leaves premultiplied blending; the engine's cache must know, or it would skip
    // this call.
    engine2d::glStateBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint source = 0;
    // Asks GL itself, since the cache would report the wanted value either way.
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    image->release();
    red->release();
}

TEST_F(RenderLayerTest, CloneSharesCameraAndViewButNothingElse)
{
    const Block clip = {1, 2, 3, 4};
    // Set before cloning, so that the copy's null clip shows it was not taken over.
    layer->setClip(&clip);
    gui::IRenderBatch* copy = layer->clone();
    EXPECT_EQ(static_cast<RenderLayer*>(copy)->getCamera(), layer->getCamera());
    EXPECT_EQ(copy->getViewSize().width, layer->getViewSize().width);
    EXPECT_EQ(copy->getClip(), nullptr);
    copy->release();
}

TEST_F(RenderLayerTest, DrawingBeforeInitDoesNothing)
{
    // SetUp has already initialised the manager, so the state before init has to be brought back.
    gui::UIManager::sharedManager()->uninit();
    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    auto* image = new Image(red, {0, 0, 2, 2});
    image->setBlock({0, 0, 40, 40});
    gui_test::GLCallCounter calls;
    drawFrame({image});
    EXPECT_EQ(calls.drawElements(), 0);
    image->release();
    red->release();
}

TEST(CCamera, OrthographicProjectionTimesView)
{
    auto* camera = new gui::CCamera();
    // Left, right, bottom, top, near, far. Bottom is larger than top, which turns y downwards: y =
    // 0 maps to 1 and y = 100 to −1, hence the negative scale in m[5] and the 1 in m[13].
    camera->setOrtho(0.0f, 200.0f, 100.0f, 0.0f, -1.0f, 1.0f);
    const float* m = camera->getCombined();
    EXPECT_FLOAT_EQ(m[0], 2.0f / 200.0f);
    EXPECT_FLOAT_EQ(m[5], 2.0f / -100.0f);
    EXPECT_FLOAT_EQ(m[10], -1.0f);
    EXPECT_FLOAT_EQ(m[12], -1.0f);
    EXPECT_FLOAT_EQ(m[13], 1.0f);
    EXPECT_FLOAT_EQ(m[14], 0.0f);
    EXPECT_FLOAT_EQ(m[15], 1.0f);

    float view[16] = {};
    view[0] = view[5] = view[10] = view[15] = 1.0f;
    view[12] = 50.0f; // moves the scene 50 units right
    camera->setView(view);
    // 200 units span the 2 units of clip space, so 50 units move the scene by 0.5, from −1 to
    // −0.5.
    EXPECT_FLOAT_EQ(camera->getCombined()[12], -1.0f + 50.0f * 2.0f / 200.0f);
    camera->release();
}

TEST_F(RenderLayerTest, GLErrorsAreLoggedWithFileLineAndCall)
{
    gui_test::LogLines log;
    // GL refuses a negative width or height with GL_INVALID_VALUE, which is 0x501.
    gui::setViewport(0, 0, -1, -1);
    const std::string text = log.text();
    // Only the end of the path is matched, and the line number between the two searched pieces is
    // left open, so neither the build folder nor an edit of that source breaks the test.
    EXPECT_NE(text.find("sources/gui/graphic/render/ui_rendering.cpp]["), std::string::npos)
        << text;
    EXPECT_NE(text.find("] after glViewport() (0x501)"), std::string::npos) << text;
}

} // namespace

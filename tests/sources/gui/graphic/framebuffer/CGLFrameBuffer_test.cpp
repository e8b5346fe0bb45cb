/*
 * Checks drawing into a texture and saving the result as a PNG. The layer's quads are uploaded
 * first; begin then makes the texture the target, the layer draws, the pixels are saved while the
 * target is still bound, and end brings back the framebuffer bound before. The remaining tests
 * cover a nested binding, a target that cannot be completed and refused sizes.
 */
#include "gui/graphic/framebuffer/CGLFrameBuffer.h"

#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/shader/ui_shaders.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "sources/gui/gui_fixture.h"
#include "support/png_test_reader.h"

#include <gtest/gtest.h>

namespace
{

class FrameBufferTest : public gui_test::GuiTest
{
protected:
    // A layer draws nothing until the manager is initialised, so this has to come before the test
    // body.
    void SetUp() override
    {
        GuiTest::SetUp();
        gui::UIManager::sharedManager()->init(gui_test::kLatinFont);
    }
};

// The pixel at (x, y) of a top-down RGBA picture.
std::vector<int> pixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y)
{
    // Rows follow each other without padding at 4 bytes a pixel: (24, 4) in a picture 32 wide
    // starts at byte (4 · 32 + 24) · 4 = 608.
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST_F(FrameBufferTest, GreySnapshotOfAnImageIsSavedAsPNG)
{
    // A 32 × 16 target showing a red image over its left half, drawn as a snapshot is: the
    // camera's bottom and top swapped so that rows come out upright, grey shaders, the
    // target's size as view size.
    gui::CTexture* target = gui::createRenderTexture(32, 16);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getTextureName(), "wrt");
    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    auto* image = new gui::Image(red, {0, 0, 2, 2});
    image->setBlock({0, 0, 16, 16});

    auto* camera = new gui::CCamera();
    camera->setOrtho(0.0f, 32.0f, 0.0f, 16.0f, -1.0f, 1.0f);
    auto* layer = new gui::RenderLayer();
    layer->setCamera(camera);
    layer->setViewSize(engine2d::SGSize(32.0f, 16.0f));
    auto* greyWidget = new gui::GreyWidgetShader();
    auto* greyFont = new gui::GreyFontShader();
    layer->setWidgetShader(greyWidget);
    layer->setFontShader(greyFont);

    // Whatever is bound now must be bound again after end, so the number is read and not taken to
    // be 0.
    GLint screen = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
    layer->begin();
    image->drawTo(layer, nullptr);
    layer->upload();
    auto* frameBuffer = new gui::CGLFrameBuffer();
    ASSERT_TRUE(frameBuffer->begin(target));
    layer->draw();
    const std::string path = folder.file("snapshot.png");
    EXPECT_TRUE(frameBuffer->saveToFile(path, 32, 16));
    frameBuffer->end();
    GLint restored = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &restored);
    EXPECT_EQ(restored, screen);

    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(engine2d_test::readPngRgba8(path, rgba, width, height));
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 16);
    // x = 4 is inside the image, which ends at 16, and comes out with equal colour channels; x =
    // 24 is outside and stays transparent.
    EXPECT_EQ(pixelAt(rgba, width, 4, 4), (std::vector<int>{76, 76, 76, 255}));
    EXPECT_EQ(pixelAt(rgba, width, 24, 4), (std::vector<int>{0, 0, 0, 0}));

    for (gui::IObject* object :
         std::vector<gui::IObject*>{frameBuffer, greyWidget, greyFont, layer, camera, image, red})
    {
        object->release();
    }
}

TEST_F(FrameBufferTest, EndRestoresTheBindingsBeforeBegin)
{
    GLuint outer = 0;
    glGenFramebuffers(1, &outer);
    // With a framebuffer of its own bound, the test would notice an end that simply went back to
    // the default one.
    glBindFramebuffer(GL_FRAMEBUFFER, outer);
    gui::CTexture* target = gui::createRenderTexture(8, 8);
    auto* frameBuffer = new gui::CGLFrameBuffer();
    EXPECT_TRUE(frameBuffer->begin(target));
    frameBuffer->end();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), outer);
    frameBuffer->release();
    // Deleting a bound framebuffer makes GL fall back to binding 0, so the surface's own is bound
    // first.
    surface().bindDefaultFramebuffer();
    glDeleteFramebuffers(1, &outer);
}

TEST_F(FrameBufferTest, IncompleteTargetIsReportedAndNotCleared)
{
    gui_test::LogLines log;
    // An animated texture of no size and no frame: nothing to attach, a depth buffer of 0 × 0.
    auto* empty = new gui::CAnimTexture(1, 0, 0);
    auto* frameBuffer = new gui::CGLFrameBuffer();
    EXPECT_FALSE(frameBuffer->begin(empty));
    frameBuffer->end();
    EXPECT_TRUE(log.contains("[ERROR] Framebuffer incomplete")) << log.text();
    frameBuffer->release();
    empty->release();
}

TEST_F(FrameBufferTest, SaveRefusesSizesOutOfRangeBeforeAllocating)
{
    auto* frameBuffer = new gui::CGLFrameBuffer();
    // 100000 × 100000 pixels at 4 bytes come to 40 GB, more than a 32-bit int can count. The 16385
    // case has a height of 1, so it must be refused for the length of its side and not for its
    // area.
    const int sizes[][2] = {{0, 10}, {10, -1}, {100000, 100000}, {16385, 1}};
    for (const auto& size : sizes)
    {
        SCOPED_TRACE(size[0]);
        EXPECT_FALSE(frameBuffer->saveToFile(folder.file("never.png"), size[0], size[1]));
    }
    EXPECT_FALSE(folder.exists("never.png"));
    frameBuffer->release();
}

} // namespace

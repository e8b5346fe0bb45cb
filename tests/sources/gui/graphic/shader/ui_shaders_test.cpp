/*
 * Checks the UI shaders on a real GL context, first through the programs and uniforms behind them,
 * then through the pixels one of them draws. Each test makes its shaders with new and releases
 * them itself. The fixture purges the shader cache and unbinds the current program between tests,
 * so a test starts with no program left by another.
 */
#include "gui/graphic/shader/ui_shaders.h"

#include "core/shaders/SGShaderCache.h"
#include "gui/image/Image.h"
#include "sources/gui/gui_fixture.h"

#include <gtest/gtest.h>

using engine2d_test::Rgba8;

namespace
{

using ShaderTest = gui_test::GuiTest;

TEST_F(ShaderTest, ProgramsAreBuiltOnceAndSharedThroughTheShaderCache)
{
    auto* first = new gui::WidgetShader();
    auto* second = new gui::WidgetShader();
    ASSERT_TRUE(first->isValid());
    // Both wrappers are alive here, so equal GL names mean one shared program, not a name used
    // again.
    EXPECT_EQ(first->getProgram(), second->getProgram());
    engine2d::SGGLProgram* cached =
        engine2d::SGShaderCache::sharedShaderCache()->programForKey("widgetshader");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getProgram(), first->getProgram());

    struct Case
    {
        gui::BaseShader* shader;
        const char* key;
        bool isFont;
    };
    auto* font = new gui::FontShader();
    auto* greyWidget = new gui::GreyWidgetShader();
    auto* greyFont = new gui::GreyFontShader();
    const Case cases[] = {
        {first, "widgetshader", false},
        {font, "fontshader", true},
        {greyWidget, "greywidgetshader", false},
        {greyFont, "greyfontshader", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(c.shader->isValid());
        EXPECT_EQ(c.shader->isFontShader(), c.isFont);
        EXPECT_EQ(engine2d::SGShaderCache::sharedShaderCache()->programForKey(c.key)->getProgram(),
                  c.shader->getProgram());
        c.shader->release();
    }
    // first was released through its row of the table; second has no row.
    second->release();
}

TEST_F(ShaderTest, UniformsTheProgramLacksMakeNoGLCall)
{
    auto* shader = new gui::WidgetShader();
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    GLint before = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &before);
    gui_test::GLCallCounter calls;
    shader->begin();
    shader->setUniformMatrix4("no_such_uniform", identity);
    EXPECT_EQ(calls.uniformMatrix4fv(), 0);
    // GL matches uniform names as spelled, so this string has to equal the name in the shader
    // source.
    shader->setUniformMatrix4("projetion", identity);
    EXPECT_EQ(calls.uniformMatrix4fv(), 1);

    // end puts back the program that was current at begin.
    GLint current = -1;
    shader->end();
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, before);
    shader->release();
}

TEST_F(ShaderTest, GreyShaderTurnsRedIntoItsLuminance)
{
    gui::UIManager::sharedManager()->init(gui_test::kLatinFont);
    auto* grey = new gui::GreyWidgetShader();
    gui::RenderLayer* layer = makeLayer();
    layer->setWidgetShader(grey);
    gui::CTexture* red = makeSolidTexture(255, 0, 0);
    auto* image = new gui::Image(red, {0, 0, 2, 2});
    // The 2 × 2 texture is stretched over 64 × 64 units, one unit per pixel in this layer, so (10,
    // 10) falls inside and (100, 100) outside.
    image->setBlock({0, 0, 64, 64});

    layer->begin();
    image->drawTo(layer, nullptr);
    layer->upload();
    layer->draw();
    // 0.299 × 255
    EXPECT_TRUE(uiPixelNear(10, 10, Rgba8{76, 76, 76, 255}));
    EXPECT_TRUE(uiPixelNear(100, 100, Rgba8{0, 0, 0, 0}));

    image->release();
    red->release();
    layer->release();
    grey->release();
}

} // namespace

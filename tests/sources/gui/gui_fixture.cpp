/*
 * Builds the one-colour texture that GUI tests draw with: four equal RGBA pixels go into an engine
 * texture, which a new UI texture then wraps.
 */
#include "sources/gui/gui_fixture.h"

#include "core/textures/SGTexture2D.h"

namespace gui_test
{

gui::CTexture* GuiTest::makeSolidTexture(unsigned char r, unsigned char g, unsigned char b,
                                         unsigned char a)
{
    const unsigned char pixels[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    auto* engineTexture = new engine2d::SGTexture2D();
    EXPECT_TRUE(engineTexture->initWithPixelData(pixels, engine2d::kSGTexture2DPixelFormat_RGBA8888,
                                                 2, 2, engine2d::SGSize(2.0f, 2.0f)));
    auto* texture = new gui::CTexture();
    texture->loadSGTexture2D("solid", engineTexture);
    // The UI texture keeps the engine texture alive from here on.
    engineTexture->release();
    return texture;
}

} // namespace gui_test

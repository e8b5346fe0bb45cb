/*
 * Fills an RGBA buffer with one colour, four bytes a pixel, and saves it in the test folder, where
 * effects can find it by name.
 */
#include "effect_scene_fixture.h"

#include "core/image/SGImage.h"

namespace effects_test
{

void EffectSceneTest::writeImage(const std::string& name, int width, int height,
                                 engine2d::sgColor4B colour)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i)
    {
        pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    auto* image = new engine2d::SGImage();
    EXPECT_TRUE(image->initWithRGBAData(pixels.data(), width, height, 8));
    EXPECT_TRUE(image->saveToFile(folder.file(name).c_str(), false)) << name;
    // Gives back the reference that came with new.
    image->release();
}

} // namespace effects_test

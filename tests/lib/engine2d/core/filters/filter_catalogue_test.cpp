/*
 * Runs the filters over small known pictures and compares stored parameters and drawn pixels with
 * values worked out by hand. Parameters pass through three stages, each with its own test: the
 * setters clamp or convert them, putting the filter on a sprite derives further ones from the
 * sprite's size, and the draw turns them into colours. Blurs get an extra test across a colour
 * edge, since one flat colour cannot show how their weights are spread. Mask filters are tested
 * apart because they work without a shader program and look up their mask by name in the shared
 * sprite frame cache.
 */
#include "core/filters/SGFilters.h"

#include "core/base/SGArray.h"
#include "core/base/SGString.h"
#include "core/shaders/SGShaderCache.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <functional>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

constexpr float kHalfPi = 1.57079633f;

// The picture the filters are drawn over: one colour.
constexpr sgColor4B kOrange = {200, 100, 50, 255};

class FilterCatalogueTest : public SpriteSceneTest
{
protected:
    // A one-filter sprite of the picture, 8 times enlarged, centred on the surface.
    SGFilteredSpriteWithOne* showFiltered(SGTexture2D* picture, SGFilter* filter)
    {
        SGFilteredSpriteWithOne* sprite = SGFilteredSpriteWithOne::createWithTexture(picture);
        // At this scale a picture 16 texels wide or high spans 128 pixels, from 0 to 128, with its
        // middle between pixels 63 and 64.
        sprite->setScale(8);
        sprite->setPosition(SGPoint(64, 64));
        sprite->setFilter(filter);
        scene->addChild(sprite);
        return sprite;
    }
};

TEST_F(FilterCatalogueTest, SettersClampConvertAndDefault)
{
    struct Case
    {
        const char* name;
        float stored;
        float expected;
    };
    // Out-of-range values are pulled to the nearest limit: exposure 12 becomes 10, and a haze
    // distance of 0.8 becomes 0.5. Hue wraps instead and is stored in radians, so 450 degrees is
    // 90, or half pi, and -90 keeps its sign. The RGB factors have no such upper limit, and 3
    // stays 3.
    const Case cases[] = {
        {"exposure 12", SGExposureFilter::create(12)->getParameter(), 10.0f},
        {"exposure -11", SGExposureFilter::create(-11)->getParameter(), -10.0f},
        {"brightness 2", SGBrightnessFilter::create(2)->getParameter(), 1.0f},
        {"contrast -1", SGContrastFilter::create(-1)->getParameter(), 0.0f},
        {"contrast default", SGContrastFilter::create()->getParameter(), 1.0f},
        {"saturation 3", SGSaturationFilter::create(3)->getParameter(), 2.0f},
        {"gamma 4", SGGammaFilter::create(4)->getParameter(), 3.0f},
        {"hue 450", SGHueFilter::create(450)->getParameter(), kHalfPi},
        {"hue -90", SGHueFilter::create(-90)->getParameter(), -kHalfPi},
        {"haze distance 0.8", SGHazeFilter::create(0.8f, -0.7f)->getHazeDistance(), 0.5f},
        {"haze slope -0.7", SGHazeFilter::create(0.8f, -0.7f)->getSlope(), -0.5f},
        {"hblur default", SGHBlurFilter::create()->getRadius(), 0.1f},
        {"gaussian resolution", SGGaussianHBlurFilter::create(0.2f)->getResolution(), 800.0f},
        {"motion blur -1", SGMotionBlurFilter::create(-1, 30)->getBlurSize(), 0.0f},
        {"rgb unclamped", SGRGBFilter::create(3, 1, 1)->getRed(), 3.0f},
        {"zoom centre", SGZoomBlurFilter::create()->getCenterX(), 0.5f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.stored, c.expected, 1e-6f) << c.name;
    }
    const float* weights = SGGrayFilter::create(0.3f, 0.59f, 0.11f, 0)->getWeights();
    EXPECT_FLOAT_EQ(weights[0], 0.3f);
    EXPECT_FLOAT_EQ(weights[1], 0.59f);
    EXPECT_FLOAT_EQ(weights[2], 0.11f);
    EXPECT_FLOAT_EQ(weights[3], 0.0f);
}

TEST_F(FilterCatalogueTest, SpriteSizesFeedTheDerivedParameters)
{
    SGTexture2D* wide = makeTexture(100, 50, [](int, int) { return kOrange; });
    SGTexture2D* wider = makeTexture(200, 100, [](int, int) { return kOrange; });

    // Sharpening needs the size of a texel, so its program is missing until the filter is put on a
    // sprite. The factors are then the amount divided by the sprite's size: 2 / 100 = 0.02 across
    // and 2 / 50 = 0.04 down.
    SGSharpenFilter* sharpen = SGSharpenFilter::create(0.5f, 2);
    EXPECT_EQ(sharpen->getProgram(), nullptr);
    SGFilteredSpriteWithOne::createWithTexture(wide)->setFilter(sharpen);
    EXPECT_FLOAT_EQ(sharpen->getWidthFactor(), 0.02f);
    EXPECT_FLOAT_EQ(sharpen->getHeightFactor(), 0.04f);
    EXPECT_NE(sharpen->getProgram(), nullptr);

    // The step is the blur size along the angle, divided by the sprite's size. At 90 degrees all
    // of it is vertical: 2 * sin(90) / 100 = 0.01. The cosine is not exactly zero in floating
    // point, hence the tolerance on x.
    SGMotionBlurFilter* motion = SGMotionBlurFilter::create(2, 90);
    SGFilteredSpriteWithOne::createWithTexture(wider)->setFilter(motion);
    EXPECT_NEAR(motion->getTexelStepX(), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(motion->getTexelStepY(), 0.01f);

    // An empty sprite gives no step instead of a division by zero.
    SGMotionBlurFilter* still = SGMotionBlurFilter::create(2, 0);
    SGFilteredSpriteWithOne::create()->setFilter(still);
    EXPECT_EQ(still->getTexelStepX(), 0.0f);

    SGDropShadowFilter* shadow = SGDropShadowFilter::create(7);
    SGFilteredSpriteWithOne::createWithTexture(wide)->setFilter(shadow);
    // The resolution is fixed and does not follow the sprite, which is 100 x 50 here.
    EXPECT_EQ(shadow->getResolutionX(), 480.0f);
    EXPECT_EQ(shadow->getResolutionY(), 320.0f);

    SGGaussianVBlurFilter* gaussian = SGGaussianVBlurFilter::create(0.2f);
    SGFilteredSpriteWithOne::createWithTexture(wide)->setFilter(gaussian);
    // Putting the filter on a sprite sets the resolution to 1024, whatever the sprite's width; the
    // horizontal blur in the test above still reads 800 because it was never on one.
    EXPECT_EQ(gaussian->getResolution(), 1024.0f);
}

// Every filter with a program, over the orange picture, probed at the centre. The colour
// filters are checked against their formulas; the sampling filters over one colour keep it
// (their weights add up to 1), except the Gaussian blurs, whose weights add up to 0.98.
TEST_F(FilterCatalogueTest, EachFilterDrawsItsFormula)
{
    struct Case
    {
        const char* name;
        // The filter is made when its case runs, after the trace is set, so a failure while making
        // it is reported under its name.
        std::function<SGFilter*()> make;
        Rgba8 expected;
    };
    // Worked on (200, 100, 50) in bytes: contrast 2 doubles the distance from the middle, (100 -
    // 127.5) * 2 + 127.5 = 72. Gamma 2 squares the fraction, 255 * (200 / 255)^2 = 157. Hue 180
    // mirrors each channel about the grey level of 124, 2 * 124 - 200 = 48. Haze 0.2 takes off 51
    // and divides by 0.8, (200 - 51) / 0.8 = 186, and blue falls below zero and is clamped.
    // Saturation 0 and gray weigh the channels differently, hence 118 against 124.
    const Case cases[] = {
        {"exposure 1", [] { return SGExposureFilter::create(1); }, {255, 200, 100, 255}},
        {"brightness 0.2", [] { return SGBrightnessFilter::create(0.2f); }, {251, 151, 101, 255}},
        {"contrast 2", [] { return SGContrastFilter::create(2); }, {255, 72, 0, 255}},
        {"saturation 0", [] { return SGSaturationFilter::create(0); }, {118, 118, 118, 255}},
        {"gamma 2", [] { return SGGammaFilter::create(2); }, {157, 39, 10, 255}},
        {"hue 180", [] { return SGHueFilter::create(180); }, {48, 148, 198, 255}},
        {"rgb", [] { return SGRGBFilter::create(0.5f, 1, 2); }, {100, 100, 100, 255}},
        {"haze 0.2", [] { return SGHazeFilter::create(0.2f, 0); }, {186, 61, 0, 255}},
        {"gray", [] { return SGGrayFilter::create(); }, {124, 124, 124, 255}},
        {"hblur", [] { return SGHBlurFilter::create(0.1f); }, {200, 100, 50, 255}},
        {"vblur", [] { return SGVBlurFilter::create(0.1f); }, {200, 100, 50, 255}},
        {"gaussian hblur", [] { return SGGaussianHBlurFilter::create(1); }, {196, 98, 49, 255}},
        {"gaussian vblur", [] { return SGGaussianVBlurFilter::create(1); }, {196, 98, 49, 255}},
        {"zoom blur", [] { return SGZoomBlurFilter::create(1, 0.5f, 0.5f); }, {200, 100, 50, 255}},
        {"motion blur", [] { return SGMotionBlurFilter::create(1, 30); }, {200, 100, 50, 255}},
        {"sharpen", [] { return SGSharpenFilter::create(0.5f, 1); }, {200, 100, 50, 255}},
        // The vignette at window pixel (64, 64) of the fixed 480 x 320 window, then sepia.
        {"drop shadow", [] { return SGDropShadowFilter::create(); }, {97, 71, 52, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The sprites all sit at the same spot, so without this a filter that drew nothing would
        // leave the previous case's colour under the probe.
        scene->removeAllChildrenWithCleanup(true);
        SGFilter* filter = c.make();
        SGFilteredSpriteWithOne* sprite = showFiltered(plainTexture(kOrange), filter);
        // Checked first because the comparisons below would also hold if both sides were null. A
        // failure here ends the whole test, not just this case.
        ASSERT_NE(filter->getProgram(), nullptr);
        EXPECT_EQ(sprite->getShaderProgram(), filter->getProgram());
        EXPECT_EQ(filter->getProgram(),
                  SGShaderCache::sharedShaderCache()->programForKey(filter->shaderName));
        drawFrame();
        EXPECT_TRUE(pixelNear(64, 64, c.expected, 3));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(FilterCatalogueTest, BlursMixAcrossAnEdgeByTheirWeights)
{
    // Red and blue halves of 8 x 4 texels (left and right, or top and bottom) across the
    // whole surface: the edge lies between pixels 63 and 64. The plain blur puts 0.42 of its
    // weight beyond the centre texel's side, the Gaussian (resolution 1024 once on a sprite)
    // 0.41, with 0.57 on the centre's side.
    struct Case
    {
        const char* name;
        std::function<SGFilter*()> make;
        // True puts red above blue. Picture rows count from the top while probe rows count from
        // the bottom, so y = 64 is the lowest red row and y = 63 the highest blue one.
        bool isVertical;
        int x;
        int y;
        Rgba8 expected;
    };
    // On the red side of the edge the plain blur gives 0.58 * 255 = 148 red and 0.42 * 255 = 107
    // blue, and the other side swaps them. The Gaussian gives 0.57 * 255 = 145 and 0.41 * 255 =
    // 105, which add up to less than 255. A blur running along the edge meets one colour only and
    // must leave it pure.
    const Case cases[] = {
        {"hblur inside",
         [] { return SGHBlurFilter::create(0.2f); },
         false,
         32,
         64,
         {255, 0, 0, 255}},
        {"hblur left of edge",
         [] { return SGHBlurFilter::create(0.2f); },
         false,
         63,
         64,
         {148, 0, 107, 255}},
        {"hblur right of edge",
         [] { return SGHBlurFilter::create(0.2f); },
         false,
         64,
         64,
         {107, 0, 148, 255}},
        {"hblur along the edge",
         [] { return SGHBlurFilter::create(0.2f); },
         true,
         64,
         64,
         {255, 0, 0, 255}},
        {"vblur above edge",
         [] { return SGVBlurFilter::create(0.2f); },
         true,
         64,
         64,
         {148, 0, 107, 255}},
        {"vblur below edge",
         [] { return SGVBlurFilter::create(0.2f); },
         true,
         64,
         63,
         {107, 0, 148, 255}},
        {"vblur along the edge",
         [] { return SGVBlurFilter::create(0.2f); },
         false,
         63,
         64,
         {255, 0, 0, 255}},
        {"gaussian h left of edge",
         [] { return SGGaussianHBlurFilter::create(40); },
         false,
         63,
         64,
         {145, 0, 105, 255}},
        {"gaussian h right of edge",
         [] { return SGGaussianHBlurFilter::create(40); },
         false,
         64,
         64,
         {105, 0, 145, 255}},
        {"gaussian v above edge",
         [] { return SGGaussianVBlurFilter::create(40); },
         true,
         64,
         64,
         {145, 0, 105, 255}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scene->removeAllChildrenWithCleanup(true);
        // The side that is split has 16 texels, so it fills the surface and leaves 8 texels of
        // each colour for the blur to sample. The other side has 4 texels, pixels 48 to 80, which
        // still covers the probes.
        SGTexture2D* split =
            c.isVertical ? makeTexture(4, 16, [](int, int y) { return y < 8 ? kRed : kBlue; })
                         : makeTexture(16, 4, [](int x, int) { return x < 8 ? kRed : kBlue; });
        showFiltered(split, c.make());
        drawFrame();
        EXPECT_TRUE(pixelNear(c.x, c.y, c.expected, 2));
    }
}

// Adds a mask to the shared frame cache before each test, under the name the filters are given,
// and offers one check for the masked picture.
class MaskFilterTest : public FilterCatalogueTest
{
protected:
    void SetUp() override
    {
        FilterCatalogueTest::SetUp();
        // Opaque on the left half, transparent on the right.
        SGTexture2D* mask = makeTexture(4, 4,
                                        [](int x, int) {
                                            return x < 2 ? kWhite : sgColor4B{0, 0, 0, 0};
                                        });
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            SGSpriteFrame::createWithTexture(mask, SGRect(0, 0, 4, 4)), "mask-frame");
    }

    // The quadrant picture with its right half (green over white) masked away to the black
    // background: red over blue on the left.
    void expectMaskedQuadrants()
    {
        // The picture covers pixels 48 to 80 both ways, and each quadrant is 16 pixels wide. The
        // probes lie 4 pixels in from the outer corners, away from the mask's edge at 64.
        EXPECT_TRUE(pixelNear(52, 76, rgba(kRed)));
        EXPECT_TRUE(pixelNear(52, 52, rgba(kBlue)));
        EXPECT_TRUE(pixelNear(76, 76, kBackground));
        EXPECT_TRUE(pixelNear(76, 52, kBackground));
    }

    static constexpr Rgba8 kBackground = {0, 0, 0, 255};
};

TEST_F(MaskFilterTest, MasksTheSpritesOwnPicture)
{
    SGMaskFilter* filter = SGMaskFilter::createWithSpriteFrameName(SGString::create("mask-frame"));
    // A mask filter has no shader name, and it still has no program once it is on the sprite. The
    // masking therefore has to be in the picture the sprite shows, which must keep its size of 4 x
    // 4.
    EXPECT_EQ(filter->shaderName, nullptr);
    SGFilteredSpriteWithOne* sprite = showFiltered(quadrantTexture(), filter);
    EXPECT_EQ(filter->getProgram(), nullptr);
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(4, 4)));
    drawFrame();
    expectMaskedQuadrants();
}

TEST_F(MaskFilterTest, FindsAFrameNamedAsAnImageAndLeavesTheSpriteWithoutAMask)
{
    // Given as an image, the name is found as a frame all the same.
    showFiltered(quadrantTexture(), SGMaskFilter::create(SGString::create("mask-frame")));
    drawFrame();
    expectMaskedQuadrants();

    scene->removeAllChildrenWithCleanup(true);
    SGTexture2D* picture = quadrantTexture();
    SGFilteredSpriteWithOne* unmasked =
        showFiltered(picture, SGMaskFilter::create(SGString::create("no such mask")));
    SGFilteredSpriteWithOne* nameless = showFiltered(picture, SGMaskFilter::create());
    // With a mask that cannot be found, or no name at all, the sprite must keep the very same
    // texture object, so the pointers are compared and no frame is drawn.
    EXPECT_EQ(unmasked->getTexture(), picture);
    EXPECT_EQ(nameless->getTexture(), picture);
}

TEST_F(MaskFilterTest, AChainMasksWithoutShowingThePassBefore)
{
    SGFilteredSpriteWithMulti* sprite =
        SGFilteredSpriteWithMulti::createWithTexture(quadrantTexture());
    sprite->setScale(8);
    sprite->setPosition(SGPoint(64, 64));
    scene->addChild(sprite);
    // Exposure 0 multiplies by 2^0 = 1, so the first pass yields the unmasked quadrants. If that
    // pass stayed visible behind the masked one, the right half would show green and white instead
    // of the black background.
    sprite->setFilters(SGArray::createWithObjects(
        SGExposureFilter::create(0),
        SGMaskFilter::createWithSpriteFrameName(SGString::create("mask-frame")), nullptr));
    drawFrame();
    expectMaskedQuadrants();
}

} // namespace

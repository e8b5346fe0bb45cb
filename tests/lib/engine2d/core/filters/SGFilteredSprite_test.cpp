/*
 * Draws sprites through one filter or a chain of filters and reads pixels back to check the
 * result. The single-filter sprite takes over the filter's shader program, while the multi-filter
 * sprite bakes its chain into a picture and shows that. Programs sit in the shared shader cache
 * under a name, so filters of one class use the same program and must each supply their own value
 * when drawn. Further tests cover refused input, a shader that fails to build and a frame stored
 * turned on its sheet.
 */
#include "core/filters/SGFilteredSpriteWithMulti.h"
#include "core/filters/SGFilteredSpriteWithOne.h"

#include "core/base/SGArray.h"
#include "core/base/SGString.h"
#include "core/filters/SGColorFilters.h"
#include "core/filters/SGFilter.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

constexpr sgColor4B kGrey = {128, 128, 128, 255};

class FilteredSpriteTest : public SpriteSceneTest
{
protected:
    // Shows the sprite 8 times enlarged, centred on (x, y).
    template <typename Sprite> Sprite* show(Sprite* sprite, float x, float y)
    {
        // Each texel covers 8 x 8 pixels, which keeps the probes well inside one colour: an 8 x 4
        // picture centred on x = 64 spans 32 to 96, and its halves meet at 64.
        sprite->setScale(8);
        sprite->setPosition(SGPoint(x, y));
        scene->addChild(sprite);
        return sprite;
    }

    static SGGLProgram* cachedProgram(const char* key)
    {
        return SGShaderCache::sharedShaderCache()->programForKey(key);
    }
};

TEST_F(FilteredSpriteTest, FilterListsFollowEachKindOfSprite)
{
    SGFilter* first = SGExposureFilter::create(1);
    SGFilter* second = SGBrightnessFilter::create(0.5f);

    SGFilteredSpriteWithMulti* multi =
        SGFilteredSpriteWithMulti::createWithTexture(plainTexture(kGrey));
    // The null ends the argument list and is not an element, so index 2 below lies past the end
    // and gives null.
    multi->setFilters(SGArray::createWithObjects(first, second, nullptr));
    EXPECT_EQ(multi->getFilter(), first);
    EXPECT_EQ(multi->getFilter(1), second);
    EXPECT_EQ(multi->getFilter(2), nullptr);
    // The chain sprite takes its filters as a list; a single filter set this way leaves the two in
    // place.
    multi->setFilter(SGGammaFilter::create(2));
    EXPECT_EQ(multi->getFilters()->count(), 2u);

    SGFilteredSpriteWithOne* one = SGFilteredSpriteWithOne::createWithTexture(plainTexture(kGrey));
    EXPECT_EQ(one->getFilter(), nullptr);
    EXPECT_EQ(one->getFilters(), nullptr);
    // The single-filter sprite ignores the index, and neither a list nor a null filter replaces
    // what it holds. It takes clearFilter to empty it and bring back the default program.
    one->setFilter(first);
    EXPECT_EQ(one->getFilter(1), first);
    EXPECT_EQ(one->getShaderProgram(), first->getProgram());
    one->setFilters(SGArray::createWithObject(second));
    EXPECT_EQ(one->getFilter(), first);
    one->setFilter(nullptr);
    EXPECT_EQ(one->getFilter(), first);
    one->clearFilter();
    EXPECT_EQ(one->getFilters(), nullptr);
    EXPECT_EQ(one->getShaderProgram(), cachedProgram(kSGShader_PositionTextureColor));

    // Scripts fill the array: an element that is no filter is taken for none.
    multi->setFilters(SGArray::createWithObject(SGString::create("not a filter")));
    EXPECT_EQ(multi->getFilter(), nullptr);
}

TEST_F(FilteredSpriteTest, FiltersOfOneClassShareTheProgramButDrawTheirOwnValues)
{
    SGExposureFilter* darker = SGExposureFilter::create(-1);
    SGExposureFilter* lighter = SGExposureFilter::create(0.5f);
    ASSERT_NE(darker->getProgram(), nullptr);
    EXPECT_EQ(darker->getProgram(), lighter->getProgram());
    EXPECT_EQ(darker->getProgram(), cachedProgram("sgFilterShader_exposure"));

    show(SGFilteredSpriteWithOne::createWithTexture(plainTexture(kGrey)), 32, 64)
        ->setFilter(darker);
    show(SGFilteredSpriteWithOne::createWithTexture(plainTexture(kGrey)), 96, 64)
        ->setFilter(lighter);
    drawFrame();
    // Uniforms keep their last values in the shared program. When the darker sprite draws again in
    // this second frame, the program still holds the lighter exposure, so the filter has to send
    // its own value at every draw.
    drawFrame();
    // Exposure scales by a power of two: 128 * 2^-1 = 64, and 128 * 2^0.5 is about 181.
    EXPECT_TRUE(pixelNear(32, 64, Rgba8{64, 64, 64, 255}));
    EXPECT_TRUE(pixelNear(96, 64, Rgba8{181, 181, 181, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FilteredSpriteTest, AFilterWithoutProgramLeavesTheSpriteShaderAlone)
{
    // Created without a value, a single-parameter filter has no program yet.
    SGFilteredSpriteWithOne* sprite =
        show(SGFilteredSpriteWithOne::createWithTexture(plainTexture(kGrey)), 64, 64);
    SGGLProgram* before = sprite->getShaderProgram();
    sprite->setFilter(SGExposureFilter::create());
    EXPECT_EQ(sprite->getShaderProgram(), before);
    drawFrame();
    EXPECT_TRUE(pixelNear(64, 64, rgba(kGrey)));
}

// A program whose fragment shader does not compile.
class BrokenFilter : public SGFilter
{
public:
    // This name is the cache key that the test looks up after the failed load.
    BrokenFilter() : SGFilter("test_broken_filter")
    {
    }
    SGGLProgram* loadShader() override
    {
        auto* program = new SGGLProgram();
        program->initWithShaderSources("void main() { gl_Position = vec4(0.0); }",
                                       "void main() { this is not glsl; }");
        return program;
    }
};

TEST_F(FilteredSpriteTest, AProgramThatFailsToBuildIsNeitherKeptNorCached)
{
    BrokenFilter filter;
    EXPECT_EQ(filter.loadProgram(), nullptr);
    EXPECT_EQ(cachedProgram("test_broken_filter"), nullptr);
    // Reading the GL error also clears it, so one left by the failed build does not reach a later
    // check for GL_NO_ERROR.
    glGetError();
}

TEST_F(FilteredSpriteTest, AChainShowsNothingUntilSetThenItsBakedPicture)
{
    // Source: left half red, right half white, 8 x 4 pixels.
    SGTexture2D* texture = makeTexture(8, 4, [](int x, int) { return x < 4 ? kRed : kWhite; });
    SGFilteredSpriteWithMulti* sprite =
        show(SGFilteredSpriteWithMulti::createWithTexture(texture), 64, 64);
    drawFrame();
    EXPECT_TRUE(pixelNear(50, 64, Rgba8{0, 0, 0, 255}));

    // Halve the red, then lift every channel by 0.2: red (0.7, 0.2, 0.2), white (0.7, 1, 1).
    sprite->setFilters(SGArray::createWithObjects(SGRGBFilter::create(0.5f, 1, 1),
                                                  SGBrightnessFilter::create(0.2f), nullptr));
    // Baking changes the picture but must keep the layout: the content size stays in unscaled
    // units and the position does not move.
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(8, 4)));
    EXPECT_TRUE(sprite->getPosition().equals(SGPoint(64, 64)));
    drawFrame();
    // In bytes, 0.2 is 51. Red gives 255 * 0.5 + 51, about 178, and 0 + 51 = 51; the green and
    // blue of white would pass 255 and are clamped there.
    EXPECT_TRUE(pixelNear(50, 64, Rgba8{178, 51, 51, 255}, 3));
    EXPECT_TRUE(pixelNear(78, 64, Rgba8{178, 255, 255, 255}, 3));

    // The source texture is not altered by baking, so clearing the chain shows the original
    // colours again.
    sprite->clearFilter();
    drawFrame();
    EXPECT_TRUE(pixelNear(50, 64, rgba(kRed)));
    EXPECT_TRUE(pixelNear(78, 64, rgba(kWhite)));
}

TEST_F(FilteredSpriteTest, AChainFromARectangleBakesThatRectangleOnly)
{
    // The right half (white) of a red and white texture.
    SGTexture2D* texture = makeTexture(8, 4, [](int x, int) { return x < 4 ? kRed : kWhite; });
    SGFilteredSpriteWithMulti* sprite =
        show(SGFilteredSpriteWithMulti::createWithTexture(texture, SGRect(4, 0, 4, 4)), 64, 64);
    sprite->setFilters(SGArray::createWithObject(SGRGBFilter::create(1, 0.5f, 1)));
    EXPECT_TRUE(sprite->getContentSize().equals(SGSize(4, 4)));
    drawFrame();
    // The 4 x 4 rectangle spans pixels 48 to 80, with one probe in each half. Halving green turns
    // white into (255, 128, 255); any of the red half baked in would show 0 for blue.
    EXPECT_TRUE(pixelNear(56, 64, Rgba8{255, 128, 255, 255}, 3));
    EXPECT_TRUE(pixelNear(72, 64, Rgba8{255, 128, 255, 255}, 3));
}

TEST_F(FilteredSpriteTest, FactoriesRefuseWhatTheyCannotShow)
{
    EXPECT_EQ(SGFilteredSpriteWithOne::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SGFilteredSpriteWithOne::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(SGFilteredSpriteWithMulti::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SGFilteredSpriteWithMulti::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(SGFilteredSpriteWithMulti::create("no/such/picture.png"), nullptr);
    SGFilteredSpriteWithMulti* empty = SGFilteredSpriteWithMulti::create();
    ASSERT_NE(empty, nullptr);
    // Nothing to bake from: the chain is refused and the sprite stays as it was.
    empty->setFilters(SGArray::createWithObject(SGGrayFilter::create()));
    EXPECT_TRUE(empty->getContentSize().equals(SGSize()));
}

TEST_F(FilteredSpriteTest, ARotatedFrameIsRedrawnUpright)
{
    // The sheet stores the 4 x 2 picture (red left, green right) turned a quarter clockwise
    // into 2 x 4 pixels: red on top.
    SGTexture2D* sheet = makeTexture(2, 4, [](int, int y) { return y < 2 ? kRed : kGreen; });
    // The rectangle has the size of the upright picture, 4 x 2, although the sheet holds it as 2 x
    // 4; the flag after it marks the frame as turned.
    SGSpriteFrame* frame =
        SGSpriteFrame::createWithTexture(sheet, SGRect(0, 0, 4, 2), true, SGPoint(), SGSize(4, 2));
    SGFilteredSpriteWithOne* upright = SGFilteredSpriteWithOne::createWithSpriteFrame(frame);
    ASSERT_NE(upright, nullptr);
    EXPECT_FALSE(upright->isTextureRectRotated());
    EXPECT_TRUE(upright->getContentSize().equals(SGSize(4, 2)));
    SGSprite* plain = SGSprite::createWithSpriteFrame(frame);
    // Both sprites cover x from 48 to 80, one above the other, so the same two probes must find
    // red at 52 and green at 76 whether the frame was redrawn or drawn turned.
    show(upright, 64, 40);
    show(plain, 64, 88);
    drawFrame();
    for (int y : {40, 88})
    {
        EXPECT_TRUE(pixelNear(52, y, rgba(kRed))) << y;
        EXPECT_TRUE(pixelNear(76, y, rgba(kGreen))) << y;
    }
}

} // namespace

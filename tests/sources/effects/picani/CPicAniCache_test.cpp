/*
 * Checks the picture animation cache and the sprite that goes with it. The cache tests write small
 * animation files into the fixture's folder, ask the shared cache for a range of frames at a given
 * rate and look at the animation that comes back. The cache is one shared object, so each of these
 * tests uses file names of its own and cannot be answered from an entry another test left. The
 * last test leaves the cache alone and follows a picture sprite's blend factors through a texture
 * change.
 */
#include "effects/picani/CPicAniCache.h"
#include "effects/picani/CPicSprite.h"

#include "core/base/SGArray.h"
#include "core/sprite_actions/SGAnimate.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"

#include "sources/effects/effect_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace
{

using PicAniTest = effects_test::EffectTest;

// A null animation counts as no frames, so a refused name and an empty animation look alike here.
// Tests that must tell them apart compare the pointer as well.
unsigned int frameCount(engine2d::SGAnimation* animation)
{
    return animation == nullptr ? 0u : animation->getFrames()->count();
}

TEST_F(PicAniTest, OneEntryServesEveryFrameRateAndSlash)
{
    folder.makeFolder("fx");
    writePictureAnimation("fx/a.xml", 6, 4, 4, engine2d_test::kRed);
    // The images lie beside the animation file.
    for (int i = 0; i < 6; ++i)
    {
        writeImage("fx/pic" + std::to_string(i) + ".png", 4, 4, engine2d_test::kRed);
    }
    qkfx::CPicAniCache* cache = qkfx::CPicAniCache::getInstance();
    engine2d::SGAnimation* slow = cache->animationByName("fx/a.xml", 0, 5, 10.0f);
    // The leading slashes must be dropped before the lookup, and the rate must stay out of the
    // key, or this request would build a second set of frames. The rate goes into the animation
    // alone, as a delay of 1/rate: 10 frames a second give 0.1 s.
    engine2d::SGAnimation* fast = cache->animationByName("//fx/a.xml", 0, 5, 24.0f);
    ASSERT_EQ(frameCount(slow), 6u);
    ASSERT_EQ(frameCount(fast), 6u);
    EXPECT_FLOAT_EQ(slow->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(fast->getDelayPerUnit(), 1.0f / 24.0f);
    auto* first = static_cast<engine2d::SGAnimationFrame*>(slow->getFrames()->objectAtIndex(0));
    auto* again = static_cast<engine2d::SGAnimationFrame*>(fast->getFrames()->objectAtIndex(0));
    EXPECT_EQ(first->getSpriteFrame(), again->getSpriteFrame()) << "one cached frame array";
    EXPECT_EQ(first->getSpriteFrame()->getTexture()->getPixelsWide(), 4u);

    EXPECT_EQ(cache->animationByName("", 0, 1, 10.0f), nullptr);
    // A name made of slashes is empty once they are stripped, so it is refused with null just like
    // the empty name. A well-formed name whose file is missing gives an empty animation instead,
    // as the range test shows.
    EXPECT_EQ(cache->animationByName("///", 0, 1, 10.0f), nullptr);
    EXPECT_EQ(cache->animationByName(nullptr, 0, 1, 10.0f), nullptr);
}

TEST_F(PicAniTest, FramesAreOffsetByHalfTheirSizePlusTheCorner)
{
    // The x offset is half the width plus offsetX: 101 / 2 gives 50, and with -7 gives 43. The y
    // axis is turned over, so offsetY 4 counts as -4 and half the height is subtracted: -4 - 10 =
    // -14. Halving is done in whole numbers; with fractions the results would be 50.5 and -14.5.
    writeImage("p.png", 101, 20, engine2d_test::kGreen);
    writeFile("off.xml", "<a pic_count='2'>"
                         "<p file='p.png' width='101' height='20'/>"
                         "<p file='p.png' width='101' height='21' offsetX='-7' offsetY='4'/></a>");
    engine2d::SGAnimation* animation =
        qkfx::CPicAniCache::getInstance()->animationByName("off.xml", 0, 1, 10.0f);
    ASSERT_EQ(frameCount(animation), 2u);
    auto offsetOf = [&](unsigned int i)
    {
        return static_cast<engine2d::SGAnimationFrame*>(animation->getFrames()->objectAtIndex(i))
            ->getSpriteFrame()
            ->getOffsetInPixels();
    };
    EXPECT_FLOAT_EQ(offsetOf(0).x, 50.0f);
    EXPECT_FLOAT_EQ(offsetOf(0).y, -10.0f);
    EXPECT_FLOAT_EQ(offsetOf(1).x, 43.0f);
    EXPECT_FLOAT_EQ(offsetOf(1).y, -14.0f) << "-4 - 21/2 truncated";
}

TEST_F(PicAniTest, RangesOutsideTheFileGiveEmptyAnimations)
{
    writePictureAnimation("three.xml", 3, 2, 2, engine2d_test::kBlue);
    // Claims five pictures but lists two.
    writeFile("short.xml", "<a pic_count='5'><p file='pic0.png'/><p file='pic1.png'/></a>");
    struct Case
    {
        const char* file;
        int first;
        int last;
        unsigned int frames;
    };
    // Both ends of a range are inclusive, so 0..2 asks for three frames. A range that does not fit
    // is not cut down: 0..3 of three pictures gives none rather than three. The pictures really
    // listed decide, not pic_count, which is why short.xml serves 0..1 but not 0..4.
    const Case cases[] = {
        {"three.xml", 0, 2, 3},  {"three.xml", 2, 1, 0},   {"three.xml", 0, 3, 0},
        {"three.xml", -1, 2, 0}, {"three.xml", 1, -2, 0},  {"short.xml", 0, 4, 0},
        {"short.xml", 0, 1, 2},  {"missing.xml", 0, 0, 0},
    };
    qkfx::CPicAniCache* cache = qkfx::CPicAniCache::getInstance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        engine2d::SGAnimation* animation = cache->animationByName(c.file, c.first, c.last, 8.0f);
        // Even a missing file must give an animation object, so callers may use the result for a
        // valid name without a null check.
        ASSERT_NE(animation, nullptr);
        EXPECT_EQ(frameCount(animation), c.frames);
    }
}

TEST_F(PicAniTest, RemovingUnusedEntriesKeepsPlayingAnimations)
{
    writePictureAnimation("run.xml", 2, 2, 2, engine2d_test::kRed);
    qkfx::CPicAniCache* cache = qkfx::CPicAniCache::getInstance();
    engine2d::SGAnimation* animation = cache->animationByName("run.xml", 0, 1, 10.0f);
    engine2d::SGSprite* sprite = engine2d::SGSprite::create();
    scene->addChild(sprite);
    // From here the running action is what keeps the animation in use once the cache lets its
    // entry go.
    sprite->runAction(engine2d::SGAnimate::create(animation));
    drawFrame();
    cache->removeUnusedAnimation();
    // Deleting the file proves the next request reads it again.
    writeFile("run.xml", "<a pic_count='0'/>");
    // Zero frames can only come from the rewritten file; an entry still held by the cache would
    // answer with two.
    EXPECT_EQ(frameCount(cache->animationByName("run.xml", 0, 1, 10.0f)), 0u);
    // Two frames of 0.1 s each: 0.2 s takes the action through the whole animation after the cache
    // has dropped it.
    runFramesFor(0.2f);
    EXPECT_NE(sprite->displayFrame(), nullptr) << "the running animation keeps its frames";
}

TEST_F(PicAniTest, PictureSpriteKeepsItsBlendAcrossTextures)
{
    qkfx::CPicSprite* sprite = qkfx::CPicSprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
    // Additive factors differ from the starting pair in dst, so a reset by setTexture would show
    // up as GL_ONE_MINUS_SRC_ALPHA there.
    sprite->setBlendFunc({GL_ONE, GL_ONE});
    // An opaque texture would otherwise reset the factors.
    sprite->setTexture(plainTexture(engine2d_test::kRed));
    EXPECT_EQ(sprite->getBlendFunc().src, static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(sprite->getBlendFunc().dst, static_cast<GLenum>(GL_ONE));
}

} // namespace

/*
 * Checks animations built from sprite frames, from ready-made animation frames and from image
 * files. The first test carries one animation through three stages: it is created from sprite
 * frames, one of its frames goes into a second animation, and that one is copied. The comparisons
 * are by pointer where sharing matters and by value where contents matter. The second test writes
 * an image into the fixture's folder and lets the animation load it by name.
 */
#include "core/sprite_frames/SGAnimation.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

using engine2d::SGAnimation;
using engine2d::SGAnimationFrame;
using engine2d::SGArray;
using engine2d::SGRect;
using engine2d::SGSpriteFrame;

namespace
{

using AnimationTest = engine2d_test::TextureCacheTest;

// The cast is unchecked, so the array must hold animation frames and the index must be below its
// count. The tests assert the count first where a wrong one would make a later access invalid.
SGAnimationFrame* frameAt(SGAnimation* animation, unsigned int index)
{
    return static_cast<SGAnimationFrame*>(animation->getFrames()->objectAtIndex(index));
}

TEST_F(AnimationTest, FramesAddUpTheirDelayUnits)
{
    SGArray* spriteFrames = SGArray::create();
    for (int i = 0; i < 3; ++i)
    {
        // No texture is needed, since only counts, units and object identity are compared.
        spriteFrames->addObject(SGSpriteFrame::createWithTexture(nullptr, SGRect(i, 0, 1, 1)));
    }
    SGAnimation* animation = SGAnimation::createWithSpriteFrames(spriteFrames, 0.1f);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 3.0f);
    // Duration is total units times delay per unit: 3 × 0.1 = 0.3.
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    EXPECT_EQ(animation->getLoops(), 1u);
    ASSERT_EQ(animation->getFrames()->count(), 3u);
    EXPECT_EQ(frameAt(animation, 2)->getSpriteFrame(), spriteFrames->objectAtIndex(2));
    EXPECT_FLOAT_EQ(frameAt(animation, 2)->getDelayUnits(), 1.0f);
    // A null sprite frame is ignored, so the count stays at 3.
    animation->addSpriteFrame(nullptr);
    EXPECT_EQ(animation->getFrames()->count(), 3u);

    // From animation frames: the units add up, and the caller's frames are not shared.
    auto* info = engine2d::SGDictionary::create();
    info->setObject(engine2d::SGString::create("v"), "k");
    auto* slow = new SGAnimationFrame();
    slow->initWithSpriteFrame(static_cast<SGSpriteFrame*>(spriteFrames->objectAtIndex(0)), 2.5f,
                              info);
    SGArray* frames = SGArray::createWithObject(slow);
    frames->addObject(frameAt(animation, 1));
    // Gives up the reference from new. The array keeps the object alive, so its address stays
    // valid for the comparison with the built animation's frame below.
    slow->release();
    SGAnimation* built = SGAnimation::create(frames, 0.2f, 4);
    // 2.5 units from slow plus 1 from the borrowed frame make 3.5, and 3.5 × 0.2 gives the
    // duration of 0.7.
    EXPECT_FLOAT_EQ(built->getTotalDelayUnits(), 3.5f);
    EXPECT_FLOAT_EQ(built->getDuration(), 0.7f);
    EXPECT_EQ(built->getLoops(), 4u);
    EXPECT_NE(frameAt(built, 0), slow);

    // A copy shares no frame objects, down to the sprite frames and the user information.
    built->setRestoreOriginalFrame(true);
    // The caller owns the copy and has to release it, which the end of the test does.
    auto* copy = static_cast<SGAnimation*>(built->copy());
    EXPECT_TRUE(copy->getRestoreOriginalFrame());
    EXPECT_EQ(copy->getLoops(), 4u);
    EXPECT_FLOAT_EQ(copy->getDelayPerUnit(), 0.2f);
    ASSERT_EQ(copy->getFrames()->count(), 2u);
    for (unsigned int i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NE(frameAt(copy, i), frameAt(built, i));
        EXPECT_NE(frameAt(copy, i)->getSpriteFrame(), frameAt(built, i)->getSpriteFrame());
        EXPECT_FLOAT_EQ(frameAt(copy, i)->getDelayUnits(), frameAt(built, i)->getDelayUnits());
    }
    ASSERT_NE(frameAt(copy, 0)->getUserInfo(), nullptr);
    EXPECT_NE(frameAt(copy, 0)->getUserInfo(), info);
    EXPECT_STREQ(frameAt(copy, 0)->getUserInfo()->valueForKey("k")->getCString(), "v");
    // The second frame came from a plain sprite frame without user information, and copying must
    // not invent any.
    EXPECT_EQ(frameAt(copy, 1)->getUserInfo(), nullptr);
    copy->release();
}

TEST_F(AnimationTest, FramesFromImageFilesCoverTheWholeTexture)
{
    writeImage("walk.png", 6, 4);
    SGAnimation* animation = SGAnimation::create();
    EXPECT_EQ(animation->getFrames()->count(), 0u);
    animation->addSpriteFrameWithFileName("walk.png");
    // A file that cannot be loaded adds no frame, so the three calls leave two frames and two
    // units.
    animation->addSpriteFrameWithFileName("missing.png");
    animation->addSpriteFrameWithTexture(frameAt(animation, 0)->getSpriteFrame()->getTexture(),
                                         SGRect(1, 1, 2, 2));
    ASSERT_EQ(animation->getFrames()->count(), 2u);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 2.0f);
    const SGRect whole = frameAt(animation, 0)->getSpriteFrame()->getRect();
    EXPECT_FLOAT_EQ(whole.size.width, 6.0f);
    EXPECT_FLOAT_EQ(whole.size.height, 4.0f);
    EXPECT_FLOAT_EQ(frameAt(animation, 1)->getSpriteFrame()->getRect().origin.x, 1.0f);
}

} // namespace

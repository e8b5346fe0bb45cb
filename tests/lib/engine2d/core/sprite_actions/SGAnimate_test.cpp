#include "core/sprite_actions/SGAnimate.h"

#include "core/base/SGArray.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_nodes/SGSprite.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d_test::SpriteSceneTest;

namespace
{

// A sprite that notes the frames it is given, by their tag in the rectangle's x.
class RecordingSprite : public SGSprite
{
public:
    void setDisplayFrame(SGSpriteFrame* frame) override
    {
        shown += std::to_string(static_cast<int>(frame->getRect().origin.x));
        SGSprite::setDisplayFrame(frame);
    }

    // The frames given since the last call.
    std::string take()
    {
        std::string taken = shown;
        shown.clear();
        return taken;
    }

    std::string shown;
};

class AnimateTest : public SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        texture.reset(makeTexture(16, 1, [](int, int) { return engine2d_test::kWhite; }));
        sprite = new RecordingSprite();
        sprite->initWithTexture(texture.get());
    }

    void TearDown() override
    {
        sprite->release();
        SpriteSceneTest::TearDown();
    }

    // Frame i is the one-pixel rectangle at x = i of the texture.
    SGSpriteFrame* frame(int i)
    {
        return SGSpriteFrame::createWithTexture(texture.get(),
                                                SGRect(static_cast<float>(i), 0, 1, 1));
    }

    // Frames 0, 1 … with the given delay units.
    SGAnimation* animation(const std::vector<float>& units, float delayPerUnit = 0.1f,
                           unsigned int loops = 1)
    {
        SGArray* frames = SGArray::create();
        for (size_t i = 0; i < units.size(); ++i)
        {
            auto* each = new SGAnimationFrame();
            each->initWithSpriteFrame(frame(static_cast<int>(i)), units[i], nullptr);
            frames->addObject(each);
            each->release();
        }
        return SGAnimation::create(frames, delayPerUnit, loops);
    }

    Retained<SGTexture2D> texture;
    RecordingSprite* sprite = nullptr;
};

TEST_F(AnimateTest, FramesStartAtTheirShareOfTheDelayUnits)
{
    // Units 1, 1, 2: frames start at 0, 0.25 and 0.5 of the loop.
    SGAnimate* animate = SGAnimate::create(animation({1, 1, 2}));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    animate->startWithTarget(sprite);
    struct Step
    {
        float time;
        const char* shown; // every frame passed since the last step, in order
    };
    const Step steps[] = {
        {0.0f, "0"}, {0.2f, ""}, {0.3f, "1"}, {0.49f, ""}, {0.5f, "2"}, {1.0f, ""},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.time);
        animate->update(step.time);
        EXPECT_EQ(sprite->take(), step.shown);
    }

    // A large step passes several frames and shows each in turn.
    animate->startWithTarget(sprite);
    animate->update(0.6f);
    EXPECT_EQ(sprite->take(), "012");
}

TEST_F(AnimateTest, LoopsStartOverAndTheLastLoopEndsOnItsLastFrame)
{
    SGAnimate* animate = SGAnimate::create(animation({1, 1, 1, 1}, 0.1f, 2));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    animate->startWithTarget(sprite);
    animate->update(0.25f);
    EXPECT_EQ(sprite->take(), "012");
    animate->update(0.5f);
    EXPECT_EQ(sprite->take(), "0");
    animate->update(1.0f);
    EXPECT_EQ(sprite->take(), "123");
}

TEST_F(AnimateTest, StoppingRestoresTheOriginalFrameOnlyWhenAsked)
{
    sprite->setDisplayFrame(frame(9));
    sprite->take();
    for (bool isRestoring : {true, false})
    {
        SCOPED_TRACE(isRestoring);
        SGAnimation* played = animation({1, 1});
        played->setRestoreOriginalFrame(isRestoring);
        SGAnimate* animate = SGAnimate::create(played);
        animate->startWithTarget(sprite);
        // Stopped before the end.
        animate->update(0.6f);
        animate->stop();
        EXPECT_EQ(sprite->take(), isRestoring ? "019" : "01");
        EXPECT_FLOAT_EQ(sprite->getTextureRect().origin.x, isRestoring ? 9.0f : 1.0f);
        sprite->setDisplayFrame(frame(9));
        sprite->take();
    }
}

TEST_F(AnimateTest, ReversePlaysCopiesOfTheFramesBackwards)
{
    SGAnimation* forward = animation({1, 2, 3}, 0.25f, 3);
    forward->setRestoreOriginalFrame(true);
    auto* backward = static_cast<SGAnimate*>(SGAnimate::create(forward)->reverse());
    ASSERT_NE(backward, nullptr);
    SGAnimation* reversed = backward->getAnimation();
    EXPECT_FLOAT_EQ(reversed->getDelayPerUnit(), 0.25f);
    EXPECT_EQ(reversed->getLoops(), 3u);
    EXPECT_TRUE(reversed->getRestoreOriginalFrame());
    ASSERT_EQ(reversed->getFrames()->count(), 3u);
    for (unsigned int i = 0; i < 3; ++i)
    {
        auto* copied = static_cast<SGAnimationFrame*>(reversed->getFrames()->objectAtIndex(i));
        auto* original = static_cast<SGAnimationFrame*>(forward->getFrames()->objectAtIndex(2 - i));
        EXPECT_NE(copied, original);
        EXPECT_FLOAT_EQ(copied->getDelayUnits(), original->getDelayUnits());
        EXPECT_TRUE(
            copied->getSpriteFrame()->getRect().equals(original->getSpriteFrame()->getRect()));
    }
}

TEST_F(AnimateTest, OddInputsDoNoHarm)
{
    EXPECT_EQ(SGAnimate::create(nullptr), nullptr);

    // A plain node is not a sprite: nothing happens to it.
    SGNode* node = SGNode::create();
    SGAnimate* onNode = SGAnimate::create(animation({1, 1}));
    onNode->startWithTarget(node);
    onNode->update(0.7f);
    onNode->stop();

    // No delay units at all: every frame starts at once and the last one stays.
    SGAnimate* timeless = SGAnimate::create(animation({0, 0, 0}));
    timeless->startWithTarget(sprite);
    timeless->update(0.0f);
    EXPECT_EQ(sprite->take(), "012");

    // Frames added after the action was made are not played.
    SGAnimation* growing = animation({1, 1});
    SGAnimate* early = SGAnimate::create(growing);
    growing->addSpriteFrame(frame(5));
    early->startWithTarget(sprite);
    early->update(1.0f);
    EXPECT_EQ(sprite->take(), "01");
}

TEST_F(AnimateTest, ACopyRunsThroughTheActionManager)
{
    scene->addChild(sprite);
    drawFrame(); // the scene starts running
    sprite->take();
    // Two frames of 0.1 s each, played by a copy; the director steps it once per frame.
    SGObject* copy = SGAnimate::create(animation({1, 1}))->copy();
    sprite->runAction(static_cast<SGAnimate*>(copy));
    copy->release();
    drawFrame();
    EXPECT_EQ(sprite->take(), "0");
    for (int i = 0; i < 6; ++i)
    {
        clock.advance(0.05);
        director->frameTick();
    }
    EXPECT_EQ(sprite->take(), "1");
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    scene->removeChild(sprite);
}

} // namespace

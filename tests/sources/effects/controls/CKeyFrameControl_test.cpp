/*
 * Turns XML key lists into controls, runs the actions those controls make on nodes in the test
 * scene, and compares the node after hand-stepped frames with the values the keys should give.
 * File time counts 30 frames to the second while the scene draws 60, so a key at frame 15 is due
 * after 30 drawn frames. The parse helper feeds both control tests; the last test creates its
 * rotation action directly and needs no XML.
 */
#include "effects/controls/CKeyFrameControl.h"

#include "core/actions/SGFiniteTimeAction.h"
#include "core/actions/SGSequence.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGSprite.h"
#include "effects/xml/CXmlReader.h"

#include "sources/effects/effect_fixture.h"

#include <gtest/gtest.h>

namespace
{

using KeyFrameTest = effects_test::EffectTest;

// The controls of a child element written as XML, parsed with the start frame.
qkfx::ControlList parse(const std::string& xml, int32_t startFrame)
{
    QKXML::CXmlReader reader;
    reader.loadFromBytes(xml.data(), xml.size());
    QKXML::CXmlNode root;
    EXPECT_TRUE(reader.getRoot(root));
    qkfx::ControlList controls;
    qkfx::parseControls(controls, root, startFrame);
    return controls;
}

// The cast is unchecked, so the action passed in must be a finite-time one, as a key list's action
// is here.
float durationOf(engine2d::SGAction* action)
{
    return static_cast<engine2d::SGFiniteTimeAction*>(action)->getDuration();
}

TEST_F(KeyFrameTest, StepsRunFromKeyToKeyAndStartFramesShiftThem)
{
    struct Case
    {
        // Only the k elements; the loop wraps them in a single pos element, which is why exactly
        // one control is expected.
        const char* keys;
        int32_t startFrame;
        float duration;
        // With the start frame at 30, the first step takes x from 0 to 10 in one second, so half a
        // second in it stands at 5.
        float xAtHalfSecond;
    };
    const Case cases[] = {
        // Keys 0, 15, 30: steps of 0, 0.5 and 0.5 s.
        {"<k frame='0' x='10'/><k frame='15' x='20'/><k frame='30' x='40'/>", 0, 1.0f, 20.0f},
        // Start frame 30 moves the keys to 30 and 45: steps of 1 and 0.5 s.
        {"<k frame='0' x='10'/><k frame='15' x='20'/>", 30, 1.5f, 5.0f},
        // A negative start frame shifts nothing.
        {"<k frame='15' x='20'/>", -30, 0.5f, 20.0f},
        // A key before the previous one takes no time, never a negative duration.
        {"<k frame='30' x='40'/><k frame='15' x='20'/>", 0, 1.0f, 20.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        qkfx::ControlList controls =
            parse(std::string("<picani><pos>") + c.keys + "</pos></picani>", c.startFrame);
        ASSERT_EQ(controls.size(), 1u);
        engine2d::SGAction* action = controls[0]->getAction();
        ASSERT_NE(action, nullptr);
        EXPECT_NEAR(durationOf(action), c.duration, 1e-5f);

        // Each case gets a new node, because the first step starts from the node's own position
        // and the expected x values count from 0.
        engine2d::SGNode* node = engine2d::SGNode::create();
        scene->addChild(node);
        node->runAction(action);
        // The first frame only starts the action's clock.
        runFramesFor(0.5f);
        drawFrame();
        // The tolerance is tighter than one frame: at 40 units a second a single frame moves x by
        // about 0.67, so a clock off by one frame fails the 20-unit cases.
        EXPECT_NEAR(node->getPositionX(), c.xAtHalfSecond, 0.5f);
        node->removeFromParent();
    }
}

TEST_F(KeyFrameTest, ValuesFollowTheFileConventions)
{
    // The odd inputs show the conversions: 300 - 256 = 44 for alpha, 257 - 256 = 1 for red, and
    // the signs of rot and y are flipped. The empty pos at the end still yields a sixth control.
    qkfx::ControlList controls =
        parse("<picani><alpha><k alpha='300'/></alpha><rotation><k rot='90'/></rotation>"
              "<scale><k x='2' y='3'/></scale><color><k r='257' g='2' b='3'/></color>"
              "<pos><k x='4' y='5'/></pos><pos/></picani>",
              0);
    ASSERT_EQ(controls.size(), 6u);
    EXPECT_EQ(controls[5]->getAction(), nullptr) << "a control without keys makes no action";

    engine2d::SGSprite* sprite = engine2d::SGSprite::create();
    scene->addChild(sprite);
    // Stops before the sixth control, whose action is null.
    for (int i = 0; i < 5; ++i)
    {
        sprite->runAction(controls[i]->getAction());
    }
    drawFrame();
    drawFrame();
    EXPECT_EQ(sprite->getOpacity(), 44) << "the low 8 bits of 300";
    EXPECT_FLOAT_EQ(sprite->getRotation(), -90.0f) << "rot turns the other way";
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 3.0f);
    EXPECT_EQ(sprite->getColor(), (engine2d::sgColor3B{1, 2, 3}));
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 4.0f);
    EXPECT_FLOAT_EQ(sprite->getPositionY(), -5.0f);
}

TEST_F(KeyFrameTest, EffectRotateTurnsThroughTheWholeDifference)
{
    engine2d::SGNode* node = engine2d::SGNode::create();
    scene->addChild(node);
    // From 0 to 270 in one second passes 135 at the half; turning the short way would run
    // backwards through -45 instead.
    node->runAction(qkfx::CRotationControl::CEffectRotateTo::create(1.0f, 270.0f));
    runFramesFor(0.5f);
    drawFrame();
    EXPECT_NEAR(node->getRotation(), 135.0f, 3.0f) << "clockwise, not 90 the short way";
    runFramesFor(0.6f);
    EXPECT_FLOAT_EQ(node->getRotation(), 270.0f);
}

} // namespace

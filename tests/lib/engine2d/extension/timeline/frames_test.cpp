/*
 * Checks key frames one at a time, without a track to drive them. A frame is given its node,
 * entered toward a following frame, which poses the node with the frame's own values, and then
 * applied with a fraction of the way to the next frame. The order matters: the node must be set
 * before entering, and entering must come before applying, because the differences to the next
 * frame are taken on entry. Other cases cover equal frames, frames without a usable node, and what
 * a clone carries over.
 */
#include "extension/timeline/frames/AnchorPointFrame.h"
#include "extension/timeline/frames/ColorFrame.h"
#include "extension/timeline/frames/InnerActionFrame.h"
#include "extension/timeline/frames/PositionFrame.h"
#include "extension/timeline/frames/RotationFrame.h"
#include "extension/timeline/frames/RotationSkewFrame.h"
#include "extension/timeline/frames/ScaleFrame.h"
#include "extension/timeline/frames/SkewFrame.h"
#include "extension/timeline/frames/TextureFrame.h"
#include "extension/timeline/frames/VisibleFrame.h"
#include "extension/timeline/frames/ZOrderFrame.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"

#include <functional>

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;

using FramesTest = TimelineTest;

// Each case enters its first frame toward the second, then applies 0.5 and reads the node.
TEST_F(FramesTest, EnterPosesAndApplyInterpolatesLinearly)
{
    // One row describes a pair of frames: make(false) builds the one entered and make(true) the
    // one it heads for. The node's state is read as text, so rows with different properties can
    // share one loop.
    struct Case
    {
        const char* name;
        std::function<Frame*(bool second)> make;
        bool tween;
        std::function<std::string(SGNode*)> read;
        std::string entered;
        std::string halfway;
    };
    // The cast drops the fraction, so expected values are written as whole numbers; values that
    // need only one number pass 0 as the second.
    const auto text = [](float a, float b) {
        return std::to_string(static_cast<int>(a)) + "," + std::to_string(static_cast<int>(b));
    };
    const Case cases[] = {
        {"position",
         [](bool second) {
             PositionFrame* frame = PositionFrame::create();
             frame->setPosition(second ? SGPoint(100, 50) : SGPoint(0, 0));
             return frame;
         },
         true, [&](SGNode* node) { return text(node->getPositionX(), node->getPositionY()); },
         "0,0", "50,25"},
        {"colour truncates each channel",
         [](bool second) {
             ColorFrame* frame = ColorFrame::create();
             frame->setAlpha(second ? 0 : 255);
             frame->setColor(second ? sgColor3B{0, 10, 255} : sgColor3B{255, 0, 0});
             return frame;
         },
         true,
         [&](SGNode* node) {
             return text(node->getOpacity(), node->getColor().r) + "," +
                    std::to_string(node->getColor().g) + "," +
                    std::to_string(node->getColor().b) +
                    (node->isCascadeColorEnabled() && node->isCascadeOpacityEnabled() ? " cascades"
                                                                                        : "");
         },
         "255,255,0,0 cascades", "127,127,5,127 cascades"},
        {"rotation without tween holds",
         [](bool second) {
             RotationFrame* frame = RotationFrame::create();
             frame->setRotation(second ? 90.0f : 30.0f);
             return frame;
         },
         false, [&](SGNode* node) { return text(node->getRotation(), 0); }, "30,0", "30,0"},
        {"scale",
         [](bool second) {
             ScaleFrame* frame = ScaleFrame::create();
             frame->setScaleX(second ? 3.0f : 1.0f);
             frame->setScaleY(second ? 1.0f : 5.0f);
             return frame;
         },
         true, [&](SGNode* node) { return text(node->getScaleX(), node->getScaleY()); }, "1,5",
         "2,3"},
        {"skew",
         [](bool second) {
             SkewFrame* frame = SkewFrame::create();
             frame->setSkewX(second ? 20.0f : 0.0f);
             frame->setSkewY(second ? -40.0f : 0.0f);
             return frame;
         },
         true, [&](SGNode* node) { return text(node->getSkewX(), node->getSkewY()); }, "0,0",
         "10,-20"},
        {"rotation skew writes the rotations",
         [](bool second) {
             RotationSkewFrame* frame = RotationSkewFrame::create();
             frame->setSkewX(second ? 20.0f : 0.0f);
             frame->setSkewY(second ? 40.0f : 0.0f);
             return frame;
         },
         true,
         [&](SGNode* node) {
             return text(node->getRotationX(), node->getRotationY()) +
                    (node->getSkewX() == 0.0f ? "" : " skewed");
         },
         "0,0", "10,20"},
    };
    // For the colour row, alpha and red fall from 255 to 0 and blue rises from 0 to 255, so each
    // is 127.5 at the middle and must read 127 rather than 128, while green goes from 0 to 10 and
    // reads 5. The suffix " cascades" appears only if the frame has switched on both cascade
    // flags. The rotation skew row would gain " skewed" if the frame wrote to the node's skew
    // instead of its rotations.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = SGNode::create();
        Frame* first = c.make(false);
        Frame* second = c.make(true);
        // Set on the first frame alone, since the frame that starts a segment decides whether it
        // is interpolated. In the row without tween the rotation stays at 30 instead of reaching
        // 60.
        first->setTween(c.tween);
        // Entering already writes to the node, so the node has to be in place first.
        first->setNode(node);
        first->onEnter(second);
        EXPECT_EQ(c.read(node), c.entered);
        // Half the way to the second frame, starting from the values taken on entry; for the scale
        // row, x goes from 1 to 3 and reads 2, y from 5 to 1 and reads 3.
        first->apply(0.5f);
        EXPECT_EQ(c.read(node), c.halfway);
    }
}

TEST_F(FramesTest, ApplyWritesNothingWithoutDifferences)
{
    SGNode* node = SGNode::create();
    PositionFrame* frame = PositionFrame::create();
    frame->setPosition(SGPoint(7, 8));
    frame->setNode(node);
    // The clone has the same position, so both differences to the next frame are zero.
    PositionFrame* same = static_cast<PositionFrame*>(frame->clone());
    frame->onEnter(same);
    // Moves the node away behind the frame's back. If apply wrote even with zero differences, x
    // would jump back to 7.
    node->setPosition(SGPoint(1, 2));
    frame->apply(0.5f);
    EXPECT_EQ(node->getPositionX(), 1.0f);
}

TEST_F(FramesTest, FramesWithoutANodeOrSpriteDoNothing)
{
    // No file or cached sprite frame of this name is set up, so the frame must cope without a
    // texture as well.
    TextureFrame* texture = TextureFrame::create();
    texture->setTextureName("missing.png");
    // None of these frames has a node, and none belongs to a track, so neither entering nor
    // applying has anything to act on.
    const std::vector<Frame*> frames = {
        VisibleFrame::create(),     texture,           RotationFrame::create(),
        SkewFrame::create(),        RotationSkewFrame::create(), PositionFrame::create(),
        ScaleFrame::create(),       AnchorPointFrame::create(),  InnerActionFrame::create(),
        ColorFrame::create(),       EventFrame::create(),        ZOrderFrame::create(),
    };
    for (Frame* frame : frames)
    {
        // Each frame serves as its own successor, which supplies a next frame of the right type
        // with equal values.
        frame->onEnter(frame);
        frame->apply(0.5f);
    }
    // A plain node is no sprite: the texture frame leaves it alone.
    SGNode* node = SGNode::create();
    texture->setNode(node);
    texture->onEnter(texture);
    EXPECT_EQ(texture->getNode(), node);
}

TEST_F(FramesTest, CloneCopiesValuesIndexAndTweenOnly)
{
    SGNode* node = SGNode::create();
    ColorFrame* frame = ColorFrame::create();
    frame->setFrameIndex(12);
    // Turned off on purpose: the check below has to show that the flag was copied, which a frame
    // left at its usual setting might not.
    frame->setTween(false);
    frame->setAlpha(9);
    frame->setColor(sgColor3B{1, 2, 3});
    frame->setNode(node);
    // The cast gives null if the clone comes back as another frame type, and the assertion then
    // stops the test before the copy is used.
    auto* copy = dynamic_cast<ColorFrame*>(frame->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFrameIndex(), 12);
    EXPECT_FALSE(copy->isTween());
    EXPECT_EQ(copy->getAlpha(), 9);
    EXPECT_EQ(copy->getColor(), (sgColor3B{1, 2, 3}));
    // The node stays behind; a copied frame has to be attached anew before it can pose anything.
    EXPECT_EQ(copy->getNode(), nullptr);

    // Repeated for the rotation skew frame, whose values use the same setters as the skew frame,
    // to show that its clone keeps its own type and not only its numbers.
    RotationSkewFrame* rotationSkew = RotationSkewFrame::create();
    rotationSkew->setSkewY(4.0f);
    auto* skewCopy = dynamic_cast<RotationSkewFrame*>(rotationSkew->clone());
    ASSERT_NE(skewCopy, nullptr);
    EXPECT_EQ(skewCopy->getSkewY(), 4.0f);
}

} // namespace
} // namespace engine2d::test

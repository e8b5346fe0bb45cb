/*
 * Runs the actions that change a node property over time and compares sampled values with tables
 * worked out by hand. A table row pairs a way to prepare the node and make the action with a probe
 * that reads the property as a list of floats, so one loop serves positions, angles, scales and
 * colours alike. The run helper steps the action and collects a sample after each frame, and
 * expectNear compares the samples. Separate tests cover reversing, copying, several moves sharing
 * one node, and blinking.
 */
#include "core/actions/SGBezierBy.h"
#include "core/actions/SGBezierTo.h"
#include "core/actions/SGBlink.h"
#include "core/actions/SGFadeIn.h"
#include "core/actions/SGFadeOut.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGJumpBy.h"
#include "core/actions/SGJumpTo.h"
#include "core/actions/SGMoveBy.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGRotateBy.h"
#include "core/actions/SGRotateTo.h"
#include "core/actions/SGScaleBy.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSkewBy.h"
#include "core/actions/SGSkewTo.h"
#include "core/actions/SGTintBy.h"
#include "core/actions/SGTintTo.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

using Values = std::vector<float>;
using Probe = std::function<Values(SGNode*)>;

// The probes return one float per component, so the length of an expected row must match its
// probe: two here, one for opacity, three for colour.
Values position(SGNode* node)
{
    return {node->getPosition().x, node->getPosition().y};
}

Values rotation(SGNode* node)
{
    return {node->getRotationX(), node->getRotationY()};
}

Values skew(SGNode* node)
{
    return {node->getSkewX(), node->getSkewY()};
}

Values scale(SGNode* node)
{
    return {node->getScaleX(), node->getScaleY()};
}

Values opacity(SGNode* node)
{
    // The opacity is read after it was stored as a whole number, which is why the expected fades
    // are truncated: 255 * 0.25 = 63.75 reads as 63.
    return {static_cast<float>(node->getOpacity())};
}

Values colour(SGNode* node)
{
    const sgColor3B& c = node->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

// The end point comes first, then the control points. SGBezierBy takes all three as offsets from
// the node's start and SGBezierTo takes them as positions.
sgBezierConfig curve(SGPoint end, SGPoint control1, SGPoint control2)
{
    sgBezierConfig config;
    config.endPosition = end;
    config.controlPoint_1 = control1;
    config.controlPoint_2 = control2;
    return config;
}

class PropertyActionTest : public RuntimeTest
{
protected:
    // Runs the action on the node in frames of dt seconds and probes the node after each: the
    // first frame only starts the action (progress 0).
    std::vector<Values> run(SGNode* node, SGAction* action, int frames, float dt,
                            const Probe& probe)
    {
        // The node is entered only for the length of the run. Once the action has finished, the
        // runner's hold on it is gone and the frames have ended the pool, so a caller that wants
        // the action afterwards must retain it first.
        node->onEnter();
        node->runAction(action);
        std::vector<Values> samples;
        for (int i = 0; i < frames; ++i)
        {
            runFrames(1, dt);
            samples.push_back(probe(node));
        }
        node->onExit();
        return samples;
    }

    static void expectNear(const std::vector<Values>& actual, const std::vector<Values>& expected)
    {
        // The size checks must stop the comparison, since the loops index both lists by the length
        // of the actual one. An ASSERT leaves only this helper; the calling test goes on with its
        // next row.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t frame = 0; frame < actual.size(); ++frame)
        {
            ASSERT_EQ(actual[frame].size(), expected[frame].size());
            for (size_t i = 0; i < actual[frame].size(); ++i)
            {
                EXPECT_NEAR(actual[frame][i], expected[frame][i], 1e-3)
                    << "frame " << frame << ", value " << i;
            }
        }
    }
};

// Every row lasts one second and is sampled in five frames of 0.25 s. The jumps add a parabola to
// the straight path: a quarter of the way through "jump to", the start height 20 gains 10 of the
// rise of 40 and 50 * 4 * 0.25 * 0.75 = 37.5 of arc, which gives 67.5.
TEST_F(PropertyActionTest, ChangeTheirPropertyOverTheDuration)
{
    struct Case
    {
        const char* name;
        std::function<void(SGNode*)> prepare;
        std::function<SGAction*()> make;
        Probe probe;
        // At progress 0, 0.25, 0.5, 0.75 and 1.
        std::vector<Values> expected;
    };
    // Rotate-to turns by at most half a circle and does not fold the result back. From 350 to 10
    // the difference is -340, which becomes +20, so the node ends at 370; from -350 to -10 it
    // becomes -20 and ends at -370. Only the start is reduced by whole turns, so 720 begins at 0.
    const Case cases[] = {
        {"rotate to, the short way up",
         [](SGNode* n) { n->setRotation(350.0f); },
         [] { return SGRotateTo::create(1.0f, 10.0f); },
         rotation,
         {{350, 350}, {355, 355}, {360, 360}, {365, 365}, {370, 370}}},
        {"rotate to, the short way down",
         [](SGNode* n) { n->setRotation(-350.0f); },
         [] { return SGRotateTo::create(1.0f, -10.0f); },
         rotation,
         {{-350, -350}, {-355, -355}, {-360, -360}, {-365, -365}, {-370, -370}}},
        {"rotate to from a whole turn",
         [](SGNode* n) { n->setRotation(720.0f); },
         [] { return SGRotateTo::create(1.0f, 90.0f, 0.0f); },
         rotation,
         {{0, 0}, {22.5f, 0}, {45, 0}, {67.5f, 0}, {90, 0}}},
        {"rotate by",
         [](SGNode* n) { n->setRotation(10.0f); },
         [] { return SGRotateBy::create(1.0f, 90.0f, -40.0f); },
         rotation,
         {{10, 10}, {32.5f, 0}, {55, -10}, {77.5f, -20}, {100, -30}}},
        {"move by",
         [](SGNode* n) { n->setPosition(10.0f, 10.0f); },
         [] { return SGMoveBy::create(1.0f, SGPoint(100.0f, -40.0f)); },
         position,
         {{10, 10}, {35, 0}, {60, -10}, {85, -20}, {110, -30}}},
        {"move to",
         [](SGNode* n) { n->setPosition(10.0f, 10.0f); },
         [] { return SGMoveTo::create(1.0f, SGPoint(110.0f, 50.0f)); },
         position,
         {{10, 10}, {35, 20}, {60, 30}, {85, 40}, {110, 50}}},
        {"skew to, X modulo 180 and Y modulo 360",
         [](SGNode* n)
         {
             // X starts at 190 modulo 180 = 10 and simply falls to 0. Y stays at 190, and its
             // difference of -190 is more than half a turn, so it becomes +170 and Y climbs to
             // 360.
             n->setSkewX(190.0f);
             n->setSkewY(190.0f);
         },
         [] { return SGSkewTo::create(1.0f, 0.0f, 0.0f); },
         skew,
         {{10, 190}, {7.5f, 232.5f}, {5, 275}, {2.5f, 317.5f}, {0, 360}}},
        {"skew by",
         [](SGNode* n) { n->setSkewX(5.0f); },
         [] { return SGSkewBy::create(1.0f, 20.0f, -40.0f); },
         skew,
         {{5, 0}, {10, -10}, {15, -20}, {20, -30}, {25, -40}}},
        {"jump by: two jumps of 50",
         [](SGNode* n) {},
         [] { return SGJumpBy::create(1.0f, SGPoint(100.0f, 0.0f), 50.0f, 2); },
         position,
         {{0, 0}, {25, 50}, {50, 0}, {75, 50}, {100, 0}}},
        {"jump to",
         [](SGNode* n) { n->setPosition(0.0f, 20.0f); },
         [] { return SGJumpTo::create(1.0f, SGPoint(100.0f, 60.0f), 50.0f, 1); },
         position,
         {{0, 20}, {25, 67.5f}, {50, 90}, {75, 87.5f}, {100, 60}}},
        {"bezier by",
         [](SGNode* n) { n->setPosition(10.0f, 10.0f); },
         [] {
             // Halfway, the cubic weights are 1/8, 3/8, 3/8 and 1/8. X is 37.5 + 12.5 = 50 and Y
             // is 37.5 + 37.5 = 75, which from the start at (10, 10) gives the sample (60, 85).
             return SGBezierBy::create(1.0f, curve({100, 0}, {0, 100}, {100, 100}));
         },
         position,
         {{10, 10}, {25.625f, 66.25f}, {60, 85}, {94.375f, 66.25f}, {110, 10}}},
        {"bezier to",
         [](SGNode* n) { n->setPosition(10.0f, 10.0f); },
         [] {
             // The same curve as in the row above, shifted by the start (10, 10) because the
             // points are positions here. The expected samples are therefore equal.
             return SGBezierTo::create(1.0f, curve({110, 10}, {10, 110}, {110, 110}));
         },
         position,
         {{10, 10}, {25.625f, 66.25f}, {60, 85}, {94.375f, 66.25f}, {110, 10}}},
        {"scale to",
         [](SGNode* n) {},
         [] { return SGScaleTo::create(1.0f, 2.0f, 0.0f); },
         scale,
         {{1, 1}, {1.25f, 0.75f}, {1.5f, 0.5f}, {1.75f, 0.25f}, {2, 0}}},
        {"scale by",
         [](SGNode* n) { n->setScale(1.5f); },
         [] { return SGScaleBy::create(1.0f, 2.0f); },
         scale,
         {{1.5f, 1.5f}, {1.875f, 1.875f}, {2.25f, 2.25f}, {2.625f, 2.625f}, {3, 3}}},
        {"fade in, truncated",
         [](SGNode* n) {},
         [] { return SGFadeIn::create(1.0f); },
         opacity,
         {{0}, {63}, {127}, {191}, {255}}},
        {"fade out",
         [](SGNode* n) {},
         [] { return SGFadeOut::create(1.0f); },
         opacity,
         {{255}, {191}, {127}, {63}, {0}}},
        {"fade to",
         [](SGNode* n) {},
         [] { return SGFadeTo::create(1.0f, 55); },
         opacity,
         {{255}, {205}, {155}, {105}, {55}}},
        {"tint to",
         [](SGNode* n) {
             // One channel falls far, one falls less and one rises, and fractions are cut off:
             // blue at a quarter is 200 + 55 * 0.25 = 213.75, read as 213.
             n->setColor(sgColor3B{200, 200, 200});
         },
         [] { return SGTintTo::create(1.0f, 0, 100, 255); },
         colour,
         {{200, 200, 200}, {150, 175, 213}, {100, 150, 227}, {50, 125, 241}, {0, 100, 255}}},
        {"tint by wraps instead of clamping",
         [](SGNode* n) {
             // Sums leave the range of a byte on both sides and wrap modulo 256. Red at three
             // quarters is 275, read as 19, and green at the end is -50, read as 206.
             n->setColor(sgColor3B{200, 200, 200});
         },
         [] { return SGTintBy::create(1.0f, 100, -250, 0); },
         colour,
         {{200, 200, 200}, {225, 137, 200}, {250, 75, 200}, {19, 12, 200}, {44, 206, 200}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh node for each row keeps the properties changed by one action out of the next.
        SGNode* node = makeNode(c.name);
        c.prepare(node);
        expectNear(run(node, c.make(), 5, 0.25f, c.probe), c.expected);
        // The fifth frame reaches progress 1, and the finished action must be gone from the node
        // within that same frame.
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
    }
}

// Actions that move by an offset have to add to what the others did instead of writing their own
// start plus progress. The sums are x = 5 + 100 + 0 - 20 = 85 and y = 5 + 0 + 100 + 0 = 105; the
// arc of the jump is back at zero when it lands.
TEST_F(PropertyActionTest, MovesStackOnOneNode)
{
    SGNode* node = makeNode("n");
    node->setPosition(5.0f, 5.0f);
    node->onEnter();
    node->runAction(SGMoveBy::create(1.0f, SGPoint(100.0f, 0.0f)));
    node->runAction(SGJumpBy::create(0.5f, SGPoint(0.0f, 100.0f), 10.0f, 1));
    node->runAction(SGBezierBy::create(0.5f, curve({-20, 0}, {0, 0}, {-20, 0})));
    // The jump and the curve are done by the third frame, while the move needs all five. The short
    // ones must leave their share behind when they finish.
    runFrames(5, 0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 85.0f);
    EXPECT_FLOAT_EQ(node->getPosition().y, 105.0f);
    node->onExit();
}

// The reverse runs alone on a fresh node, without the forward action before it. The expected end
// is thus the prepared value with the opposite change applied, not the prepared value itself.
TEST_F(PropertyActionTest, ReversesUndoTheirAction)
{
    struct Case
    {
        const char* name;
        std::function<void(SGNode*)> prepare;
        std::function<SGFiniteTimeAction*()> make;
        Probe probe;
        Values end; // after the reverse ran
    };
    const Case cases[] = {
        {"rotate by",
         [](SGNode* n) {},
         [] { return SGRotateBy::create(1.0f, 30.0f, 60.0f); },
         rotation,
         {-30, -60}},
        {"move by",
         [](SGNode* n) {},
         [] { return SGMoveBy::create(1.0f, SGPoint(3, 4)); },
         position,
         {-3, -4}},
        // Before any start, a move-to has no delta: its reverse stays put.
        {"move to, never started",
         [](SGNode* n) { n->setPosition(7.0f, 7.0f); },
         [] { return SGMoveTo::create(1.0f, SGPoint(50, 50)); },
         position,
         {7, 7}},
        {"skew by",
         [](SGNode* n) {},
         [] { return SGSkewBy::create(1.0f, 10.0f, 20.0f); },
         skew,
         {-10, -20}},
        {"jump by",
         [](SGNode* n) {},
         [] { return SGJumpBy::create(1.0f, SGPoint(10, 0), 5.0f, 3); },
         position,
         {-10, 0}},
        {"bezier by",
         [](SGNode* n) {},
         [] {
             // Only the last sample is compared, so this row pins the end point (-10, -20) and not
             // the path the reversed control points give.
             return SGBezierBy::create(1.0f, curve({10, 20}, {0, 5}, {5, 5}));
         },
         position,
         {-10, -20}},
        {"scale by 2 reverses to 0.5",
         [](SGNode* n) {},
         [] { return SGScaleBy::create(1.0f, 2.0f); },
         scale,
         {0.5f, 0.5f}},
        {"fade in reverses to a fade out",
         [](SGNode* n) {},
         [] { return SGFadeIn::create(1.0f); },
         opacity,
         {0}},
        {"fade out reverses to a fade in",
         [](SGNode* n) { n->setOpacity(0); },
         [] { return SGFadeOut::create(1.0f); },
         opacity,
         {255}},
        {"tint by",
         [](SGNode* n) {
             // A middle grey leaves room in both directions, so no channel wraps: 100 - 10, 100 +
             // 20 and 100 - 30.
             n->setColor(sgColor3B{100, 100, 100});
         },
         [] { return SGTintBy::create(1.0f, 10, -20, 30); },
         colour,
         {90, 120, 70}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGNode* node = makeNode(c.name);
        c.prepare(node);
        SGFiniteTimeAction* reversed = c.make()->reverse();
        // Some actions answer reverse() with null, so this has to end the test before the duration
        // is read through the pointer.
        ASSERT_NE(reversed, nullptr);
        EXPECT_FLOAT_EQ(reversed->getDuration(), 1.0f);
        expectNear({run(node, reversed, 5, 0.25f, c.probe).back()}, {c.end});
    }
    // Absolute actions have no reverse.
    EXPECT_EQ(SGRotateTo::create(1.0f, 5.0f)->reverse(), nullptr);
    EXPECT_EQ(SGSkewTo::create(1.0f, 5.0f, 5.0f)->reverse(), nullptr);
    EXPECT_EQ(SGScaleTo::create(1.0f, 5.0f)->reverse(), nullptr);
    EXPECT_EQ(SGFadeTo::create(1.0f, 5)->reverse(), nullptr);
    EXPECT_EQ(SGTintTo::create(1.0f, 5, 5, 5)->reverse(), nullptr);
}

// Running an action computes values from its node, such as a start and a difference, and a copy
// must not inherit those as its goal. A move to (30, 40) that started at (100, 100) travels by
// (-70, -60), yet its copy, started at the origin, has to arrive at (30, 40).
TEST_F(PropertyActionTest, CopiesKeepTheirCreationValues)
{
    struct Case
    {
        const char* name;
        std::function<SGFiniteTimeAction*()> make;
        Probe probe;
        Values end; // of a copy taken after the original ran once, run from the origin
    };
    const Case cases[] = {
        {"move to", [] { return SGMoveTo::create(1.0f, SGPoint(30, 40)); }, position, {30, 40}},
        {"jump to",
         [] { return SGJumpTo::create(1.0f, SGPoint(30, 40), 9.0f, 2); },
         position,
         {30, 40}},
        {"bezier to",
         [] {
             return SGBezierTo::create(1.0f, curve({30, 40}, {0, 9}, {9, 9}));
         },
         position,
         {30, 40}},
        {"skew by", [] { return SGSkewBy::create(1.0f, 12.0f, 24.0f); }, skew, {12, 24}},
        {"rotate to", [] { return SGRotateTo::create(1.0f, 45.0f, 15.0f); }, rotation, {45, 15}},
        {"scale by", [] { return SGScaleBy::create(1.0f, 3.0f, 2.0f); }, scale, {3, 2}},
        {"tint to", [] { return SGTintTo::create(1.0f, 1, 2, 3); }, colour, {1, 2, 3}},
        {"fade to", [] { return SGFadeTo::create(1.0f, 9); }, opacity, {9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGFiniteTimeAction* original = c.make();
        original->retain(); // the frames end the pool and the run ends the manager's hold
        original->setTag(3);
        SGNode* first = makeNode("first");
        // The first node starts away from the defaults the second one has, so values left over
        // from the first run would show in the second. Scaling by (3, 2) ends at (6, 4) here but
        // must end at (3, 2) for the copy.
        first->setPosition(100.0f, 100.0f);
        first->setSkewX(50.0f);
        first->setScale(2.0f);
        run(first, original, 5, 0.25f, c.probe);
        auto* copy = static_cast<SGFiniteTimeAction*>(original->copy());
        EXPECT_EQ(copy->getTag(), 3);
        SGNode* second = makeNode("second");
        expectNear({run(second, copy, 5, 0.25f, c.probe).back()}, {c.end});
        // The test owns the copy, while the second run held it only for as long as it lasted.
        copy->release();
        original->release();
    }
}

TEST_F(PropertyActionTest, BlinksAndRestoresTheVisibility)
{
    SGNode* node = makeNode("n");
    std::string seen;
    run(node, SGBlink::create(3.0f, 3), 13, 0.25f,
        [&seen](SGNode* n)
        {
            seen += n->isVisible() ? 'v' : '-';
            // The samples are not used; the probe records into seen instead, and an empty list
            // satisfies its return type.
            return Values{};
        });
    // Hidden in the first half of each second and shown in the second (the halves' edges
    // count as hidden); visible again once stopped.
    EXPECT_EQ(seen, "---v---v---vv");

    // The node was hidden before the blink, so a blink that always ended by showing it would fail
    // here. Each blink takes 0.5 s, and the fourth frame stands at 0.375 s, in the shown half of
    // the first one.
    SGNode* hidden = makeNode("hidden");
    hidden->setVisible(false);
    hidden->onEnter();
    SGBlink* blink = SGBlink::create(1.0f, 2);
    hidden->runAction(blink);
    runFrames(4, 0.125f);
    EXPECT_TRUE(hidden->isVisible());
    // The action is unfinished, so the node's run still holds it and the plain pointer remains
    // valid. Stopping must bring back the hidden state found at the start.
    blink->stop(); // stopped early
    EXPECT_FALSE(hidden->isVisible());
    hidden->onExit();
}

} // namespace

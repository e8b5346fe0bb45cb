/*
 * Checks the studio easing curves by their numbers, with no scheduler or running action involved.
 * Each test wraps a RecordingAction in an ease, calls update with a chosen progress and reads back
 * what the ease passed to its inner action. Plain curves go through the easedAt helper, while the
 * Bezier tests keep hold of the ease because its control values must be set before its curve means
 * anything.
 */
#include "extension/uiaction/SGEaseBezierAction.h"
#include "extension/uiaction/studio_eases.h"
#include "lib/engine2d/extension/uiaction/uiaction_fixture.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d::extension;
using namespace engine2d_test;

namespace
{

using StudioEaseTest = engine2d::test::RuntimeTest;

// The progress an ease of class Ease hands its inner action at t.
template <typename Ease> float easedAt(float t)
{
    RecordingAction* inner = RecordingAction::create();
    Ease::create(inner)->update(t);
    // A recorder that was never updated answers -1, so an expected 0 also proves that the ease
    // forwarded a value.
    return inner->last();
}

TEST_F(StudioEaseTest, CurvesAtStartMiddleAndEnd)
{
    struct Case
    {
        const char* name;
        // Each instance of easedAt is a plain function, so eases of different classes fit in one
        // table.
        float (*at)(float);
        float start, middle, end;
    };
    // The middle column is the curve's formula at 0.5: quintic in gives 0.5^5 = 0.03125, quintic
    // out mirrors it as 1 - 0.03125 = 0.96875, and circle in gives 1 - sqrt(1 - 0.25) =
    // 0.13397459.
    const Case cases[] = {
        {"quadratic in", easedAt<SGEaseQuadraticActionIn>, 0.0f, 0.25f, 1.0f},
        {"quadratic out", easedAt<SGEaseQuadraticActionOut>, 0.0f, 0.75f, 1.0f},
        // The in-out curves take their second half at t = 0.5.
        {"quadratic in-out", easedAt<SGEaseQuadraticActionInOut>, 0.0f, 0.5f, 1.0f},
        {"quartic in", easedAt<SGEaseQuarticActionIn>, 0.0f, 0.0625f, 1.0f},
        {"quartic in-out", easedAt<SGEaseQuarticActionInOut>, 0.0f, 0.5f, 1.0f},
        {"quintic in", easedAt<SGEaseQuinticActionIn>, 0.0f, 0.03125f, 1.0f},
        {"quintic out", easedAt<SGEaseQuinticActionOut>, 0.0f, 0.96875f, 1.0f},
        {"quintic in-out", easedAt<SGEaseQuinticActionInOut>, 0.0f, 0.5f, 1.0f},
        {"circle in", easedAt<SGEaseCircleActionIn>, 0.0f, 0.13397459f, 1.0f},
        {"circle out", easedAt<SGEaseCircleActionOut>, 0.0f, 0.8660254f, 1.0f},
        {"circle in-out", easedAt<SGEaseCircleActionInOut>, 0.0f, 0.5f, 1.0f},
        {"cubic in", easedAt<SGEaseCubicActionIn>, 0.0f, 0.125f, 1.0f},
        {"cubic out", easedAt<SGEaseCubicActionOut>, 0.0f, 0.875f, 1.0f},
        {"cubic in-out", easedAt<SGEaseCubicActionInOut>, 0.0f, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.at(0.0f), c.start);
        EXPECT_FLOAT_EQ(c.at(0.5f), c.middle);
        EXPECT_FLOAT_EQ(c.at(1.0f), c.end);
    }
}

TEST_F(StudioEaseTest, InOutCirclesAndCubesAreCurvedBetweenTheEnds)
{
    // A quarter of the way the in-out curves lag behind the linear time, three quarters of
    // the way they lead it, symmetrically.
    EXPECT_FLOAT_EQ(easedAt<SGEaseCubicActionInOut>(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(easedAt<SGEaseCubicActionInOut>(0.75f), 0.9375f);
    // The first half is the circle-in curve at doubled time and half height: 0.13397459 / 2 =
    // 0.0669873. The value at 0.75 is 1 minus that.
    EXPECT_NEAR(easedAt<SGEaseCircleActionInOut>(0.25f), 0.0669873f, 1e-6);
    EXPECT_NEAR(easedAt<SGEaseCircleActionInOut>(0.75f), 0.9330127f, 1e-6);
}

TEST_F(StudioEaseTest, BezierFollowsItsControlValues)
{
    RecordingAction* inner = RecordingAction::create();
    SGEaseBezierAction* ease = SGEaseBezierAction::create(inner);
    // Never set: the inner action stays at 0.
    for (float t : {0.0f, 0.5f, 1.0f})
    {
        ease->update(t);
        EXPECT_EQ(inner->last(), 0.0f);
    }
    ease->setBezierParameters(0.0f, 0.2f, 0.9f, 1.0f);
    ease->update(0.5f);
    EXPECT_FLOAT_EQ(inner->last(), 0.5375f); // (3 × 0.2 + 3 × 0.9 + 1) / 8
    ease->update(1.0f);
    EXPECT_FLOAT_EQ(inner->last(), 1.0f);
}

TEST_F(StudioEaseTest, BezierReverseAndCopyKeepTheCurve)
{
    SGEaseBezierAction* ease = SGEaseBezierAction::create(RecordingAction::create());
    ease->setBezierParameters(0.0f, 0.2f, 0.9f, 1.0f);

    // The reverse runs the control values backwards: (1, 0.9, 0.2, 0).
    auto* reversed = dynamic_cast<SGEaseBezierAction*>(ease->reverse());
    ASSERT_NE(reversed, nullptr);
    // The reverse wraps the recorder made by the inner action's own reverse, so its progress has
    // to be read there and not from the original.
    auto* reversedInner = static_cast<RecordingAction*>(reversed->getInnerAction());
    reversed->update(0.0f);
    EXPECT_FLOAT_EQ(reversedInner->last(), 1.0f);
    reversed->update(0.25f);
    // With the first control value 0, that is 3 × 0.0625 × 0.75 × 0.2 + 3 × 0.25 × 0.5625 × 0.9 +
    // 0.421875.
    EXPECT_FLOAT_EQ(reversedInner->last(), 0.8296875f); // the forward curve at 0.75
    reversed->update(1.0f);
    EXPECT_FLOAT_EQ(reversedInner->last(), 0.0f);

    auto* copy = static_cast<SGEaseBezierAction*>(ease->copy());
    // The caller owns what copy returns, so it is handed to the pool here.
    copy->autorelease();
    auto* copyInner = static_cast<RecordingAction*>(copy->getInnerAction());
    // A shared inner action would receive progress from both eases.
    EXPECT_NE(copyInner, ease->getInnerAction());
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(copyInner->last(), 0.5375f);
}

TEST_F(StudioEaseTest, ReverseKeepsTheClassAndCreateRefusesNull)
{
    SGActionInterval* reversed = SGEaseQuinticActionIn::create(RecordingAction::create())->reverse();
    // An ease-in reversed stays an ease-in; only the inner action is turned round.
    EXPECT_NE(dynamic_cast<SGEaseQuinticActionIn*>(reversed), nullptr);
    EXPECT_EQ(SGEaseCubicActionOut::create(nullptr), nullptr);
    EXPECT_EQ(SGEaseBezierAction::create(nullptr), nullptr);
}

} // namespace

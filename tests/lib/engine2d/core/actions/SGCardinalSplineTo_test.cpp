/*
 * Checks spline actions by moving one node along short paths and reading its position at chosen
 * times. Some tests run whole frames through the manager; others call startWithTarget() and then
 * update() with a progress from 0 to 1, which needs no frames. The paths have right-angled
 * corners, so expected positions can be worked out by hand. The spline reads its point array
 * through a shared pointer, and the last tests depend on that.
 */
#include "core/actions/SGCardinalSplineTo.h"

#include "core/actions/SGCardinalSplineBy.h"
#include "core/actions/catmull_rom_actions.h"
#include "support/RuntimeTest.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <typeinfo>

using namespace engine2d;
using engine2d::test::RuntimeTest;

namespace
{

SGPointArray* pointsOf(std::initializer_list<SGPoint> points)
{
    SGPointArray* array = SGPointArray::create(static_cast<unsigned int>(points.size()));
    for (const SGPoint& point : points)
    {
        array->add(point);
    }
    return array;
}

void expectAt(SGNode* node, float x, float y)
{
    EXPECT_NEAR(node->getPositionX(), x, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), y, 1e-4f);
}

class CardinalSplineTest : public RuntimeTest
{
protected:
    // The base set-up comes first because makeNode() needs the runtime. The node is entered so
    // that actions given to it step instead of starting paused.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        node = makeNode("n");
        node->onEnter();
    }

    void TearDown() override
    {
        node->onExit();
        RuntimeTest::TearDown();
    }

    SGNode* node = nullptr;
};

// Three points make two segments of one second each. The first frame only starts the action at
// progress 0, so two more frames of 0.5 s reach 1.0 of 2.0 s, which is the middle point.
TEST_F(CardinalSplineTest, ToSplinePassesEachPointOnTime)
{
    SGPointArray* corner = pointsOf({{0, 0}, {100, 0}, {100, 100}});
    node->runAction(SGCatmullRomTo::create(2.0f, corner));
    runFrames(1, 0.5f); // the start
    expectAt(node, 0, 0);
    runFrames(2, 0.5f); // t = 0.5
    expectAt(node, 100, 0);
    runFrames(1, 0.5f); // t = 0.75: inside the second segment, bulging past the corner
    // The tangent at the corner follows the line between its neighbours (0, 0) and (100, 100), so
    // the node is still moving right as it turns upwards.
    EXPECT_GT(node->getPositionX(), 100.0f);
    runFrames(1, 0.5f);
    EXPECT_EQ(node->getPosition(), SGPoint(100, 100)); // exactly the last point
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Tension 1 makes the tangents zero, which leaves straight segments: y stays 0 up to progress 0.5,
// and x stays 100 after it.
TEST_F(CardinalSplineTest, TensionOneRunsOnStraightLines)
{
    SGCardinalSplineTo* spline =
        SGCardinalSplineTo::create(1.0f, pointsOf({{0, 0}, {100, 0}, {100, 100}}), 1.0f);
    spline->startWithTarget(node);
    for (float t : {0.1f, 0.25f, 0.4f})
    {
        spline->update(t);
        EXPECT_EQ(node->getPositionY(), 0.0f) << "at " << t;
    }
    for (float t : {0.6f, 0.75f, 0.9f})
    {
        spline->update(t);
        EXPECT_EQ(node->getPositionX(), 100.0f) << "at " << t;
    }
}

// Points count as offsets from where the node starts: (50, 50) plus (10, 0) gives (60, 50) half
// way. The reverse starts at (60, 60) and passes the same middle point on its way back.
TEST_F(CardinalSplineTest, BySplineAndItsReverseReturnToTheStart)
{
    SGCardinalSplineBy* spline =
        SGCatmullRomBy::create(1.0f, pointsOf({{0, 0}, {10, 0}, {10, 10}}));
    node->setPosition(50, 50);
    spline->startWithTarget(node);
    spline->update(0.5f);
    expectAt(node, 60, 50);
    spline->update(1.0f);
    expectAt(node, 60, 60);

    auto* reversed = dynamic_cast<SGCardinalSplineBy*>(spline->reverse());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getTension(), kSGCatmullRomTension);
    reversed->startWithTarget(node);
    reversed->update(0.5f);
    expectAt(node, 60, 50);
    reversed->update(1.0f);
    expectAt(node, 50, 50);
}

TEST_F(CardinalSplineTest, ToSplineReverseRunsThePointsBackwards)
{
    SGPointArray* points = pointsOf({{0, 0}, {100, 0}, {100, 100}});
    SGActionInterval* reverse = SGCardinalSplineTo::create(2.0f, points, 0.2f)->reverse();
    auto* reversed = dynamic_cast<SGCardinalSplineTo*>(reverse);
    ASSERT_NE(reversed, nullptr);
    // The By class derives from this one, so the cast above would accept it too; typeid demands
    // the exact class.
    EXPECT_EQ(typeid(*reversed), typeid(SGCardinalSplineTo));
    EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
    EXPECT_EQ(reversed->getTension(), 0.2f);
    EXPECT_EQ(reversed->getPoints()->get(0), SGPoint(100, 100));
    EXPECT_EQ(reversed->getPoints()->get(2), SGPoint(0, 0));
    EXPECT_EQ(points->get(0), SGPoint(0, 0)); // the original keeps its order
}

// The spline notices that something else moved the node since its last update and carries the
// difference along. The extra 5 shows at the same progress and again at the end, as 100 + 5.
TEST_F(CardinalSplineTest, AMoveFromElsewhereShiftsTheRestOfThePath)
{
    SGCardinalSplineTo* spline =
        SGCardinalSplineTo::create(1.0f, pointsOf({{0, 0}, {100, 0}}), 1.0f);
    spline->startWithTarget(node);
    spline->update(0.5f);
    const float x = node->getPositionX();
    node->setPosition(node->getPositionX() + 5, node->getPositionY());
    spline->update(0.5f);
    expectAt(node, x + 5, 0);
    spline->update(1.0f);
    expectAt(node, 105, 0);
}

// The Catmull-Rom factories return plain cardinal splines with a fixed tension, so the copies have
// the cardinal classes. The copies point to the same array, not to a duplicate.
TEST_F(CardinalSplineTest, CopiesShareThePointsAndKeepTheKind)
{
    SGPointArray* points = pointsOf({{0, 0}, {10, 0}});
    SGCardinalSplineTo* catmullTo = SGCatmullRomTo::create(3.0f, points);
    SGCardinalSplineTo* catmullBy = SGCatmullRomBy::create(3.0f, points);
    auto* copyTo = static_cast<SGCardinalSplineTo*>(catmullTo->copy());
    auto* copyBy = static_cast<SGCardinalSplineTo*>(catmullBy->copy());
    EXPECT_EQ(typeid(*copyTo), typeid(SGCardinalSplineTo));
    EXPECT_EQ(typeid(*copyBy), typeid(SGCardinalSplineBy));
    for (SGCardinalSplineTo* copy : {copyTo, copyBy})
    {
        EXPECT_EQ(copy->getPoints(), points);
        EXPECT_EQ(copy->getTension(), kSGCatmullRomTension);
        EXPECT_FLOAT_EQ(copy->getDuration(), 3.0f);
        // copy() hands its reference to the caller, who has to release it.
        copy->release();
    }
}

// A segment needs two points, so null, empty and one-point arrays give no action from any of the
// four factories.
TEST_F(CardinalSplineTest, ArraysWithoutASegmentAreRefused)
{
    SGPointArray* oneSegment = pointsOf({{0, 0}, {10, 0}});
    struct Case
    {
        const char* name;
        SGPointArray* points;
    };
    const Case cases[] = {
        {"null", nullptr},
        {"empty", pointsOf({})},
        {"one point", pointsOf({{3, 4}})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SGCardinalSplineTo::create(1.0f, c.points, 0.5f), nullptr);
        EXPECT_EQ(SGCardinalSplineBy::create(1.0f, c.points, 0.5f), nullptr);
        EXPECT_EQ(SGCatmullRomTo::create(1.0f, c.points), nullptr);
        EXPECT_EQ(SGCatmullRomBy::create(1.0f, c.points), nullptr);
    }

    // An array emptied while the spline runs leaves the target where it is.
    SGCardinalSplineTo* spline = SGCatmullRomTo::create(1.0f, oneSegment);
    node->setPosition(7, 8);
    spline->startWithTarget(node);
    // The spline shares this array, so it loses its points too. The node stands at (7, 8) so that
    // a jump to the origin would show.
    oneSegment->removeAll();
    spline->update(0.5f);
    EXPECT_EQ(node->getPosition(), SGPoint(7, 8));
    EXPECT_EQ(spline->reverse(), nullptr);
}

} // namespace

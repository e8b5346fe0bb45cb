/*
 * Checks the shapes and colours gathered from a Chipmunk space for debug drawing. A single test
 * fills a world with a static box and two circles, then collects into the same geometry object
 * again and again while it changes the bodies between the calls. The checks build on each other:
 * the sleep state, idle time and shapes set up at one stage are still there at the next.
 */
#include "extension/physics/PhysicsDebugGeometry.h"

#include <chipmunk/chipmunk_structs.h>

#include "lib/engine2d/extension/physics/PhysicsTest.h"

namespace engine2d::test
{
namespace
{

using PhysicsDebugGeometryTest = PhysicsTest;

TEST_F(PhysicsDebugGeometryTest, ShapesTakeTheColourOfTheirBodyState)
{
    // A new space has sleeping off, so without a finite threshold the sleep() below would have no
    // effect.
    cpSpaceSetSleepTimeThreshold(world->getSpace(), 0.5);
    world->setGravity(0.0f, 0.0f);
    SGPhysicsBody* ground = world->createBoxBody(0.0f, 10.0f, 10.0f);
    SGPhysicsBody* sleeping = world->createCircleBody(1.0f, 0.2f, 0.0f, 0.0f);
    sleeping->setPosition(50.0f, 0.0f);
    SGPhysicsBody* moving = world->createCircleBody(1.0f, 3.0f, 0.0f, 0.0f);
    moving->setPosition(100.0f, 0.0f);
    moving->setRotation(-90.0f);
    moving->setVelocity(0.0f, 0.0f);

    PhysicsDebugGeometry geometry;
    geometry.collect(world->getSpace());
    ASSERT_EQ(geometry.getDots().size(), 2u);
    EXPECT_FLOAT_EQ(geometry.getDots()[0].color.r, 1.0f) << "awake bodies are red";
    world->step(0.3f); // idle, not yet past the threshold
    sleeping->sleep();
    geometry.collect(world->getSpace());

    ASSERT_EQ(geometry.getPolygons().size(), 1u);
    EXPECT_FLOAT_EQ(geometry.getPolygons()[0].fill.r, 0.5f) << "static bodies are grey";
    EXPECT_FLOAT_EQ(geometry.getPolygons()[0].outline.a, 0.75f);
    EXPECT_EQ(geometry.getPolygons()[0].vertices.size(), 4u);

    ASSERT_EQ(geometry.getDots().size(), 2u) << "only this frame's geometry";
    // The dot is picked by its centre, so the check does not depend on the order in which the
    // space yields its shapes.
    const PhysicsDebugGeometry::Dot& small = geometry.getDots()[0].centre.x == 50.0f
                                                 ? geometry.getDots()[0]
                                                 : geometry.getDots()[1];
    EXPECT_FLOAT_EQ(small.radius, 1.0f) << "tiny circles still show";
    EXPECT_FLOAT_EQ(small.color.r, 0.5f) << "sleeping";

    // A body idle past the threshold shows darker until the space puts it to sleep.
    moving->getBody()->sleeping.idleTime = 1.0;
    // No step may come before this call: the idle time of 1.0 is past the threshold of 0.5, so a
    // step would put the circle to sleep and give it the sleeping colour instead.
    geometry.collect(world->getSpace());
    const PhysicsDebugGeometry::Dot& idle = geometry.getDots()[0].centre.x == 100.0f
                                                ? geometry.getDots()[0]
                                                : geometry.getDots()[1];
    EXPECT_FLOAT_EQ(idle.color.r, 0.33f) << "idle past the threshold";
    // The rotation mark runs from the centre along the body's angle: 90 degrees clockwise
    // turned back is straight up.
    const auto& mark = geometry.getSegments();
    ASSERT_FALSE(mark.empty());
    bool foundMark = false;
    for (const PhysicsDebugGeometry::Segment& segment : mark)
    {
        if (segment.from.x == 100.0f)
        {
            EXPECT_NEAR(segment.to.y, 3.0f, 1e-4);
            foundMark = true;
        }
    }
    EXPECT_TRUE(foundMark);

    // The box sits at the origin, so the local end (5, 0) is also the world position looked for
    // below.
    ground->addSegmentShape(SGPoint(0, 0), SGPoint(5, 0), 0.5f);
    geometry.collect(world->getSpace());
    bool foundWide = false;
    for (const PhysicsDebugGeometry::Segment& segment : geometry.getSegments())
    {
        foundWide = foundWide || (segment.to.x == 5.0f && segment.width == 2.0f);
    }
    EXPECT_TRUE(foundWide) << "segments are at least 2 wide";

    // A null space still clears what the last call collected.
    geometry.collect(nullptr);
    EXPECT_TRUE(geometry.getDots().empty());
}

} // namespace
} // namespace engine2d::test

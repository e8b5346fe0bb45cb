/*
 * Exercises a single body through its wrapper and, where the two differ, compares the result with
 * the Chipmunk body or shape beneath it. The tests cover the sign of angles, the velocity setters
 * and limits, forces, properties that are stored on the shapes but read through the body, and
 * sleep. Bodies made by the world's factories are already in its space, so a step moves them
 * without a further call.
 */
#include "extension/physics/SGPhysicsVector.h"

#include "lib/engine2d/extension/physics/PhysicsTest.h"

#include <cmath>

namespace engine2d::test
{
namespace
{

using PhysicsBodyTest = PhysicsTest;

TEST_F(PhysicsBodyTest, AnglesAreClockwiseAndTheBoundNodeFollows)
{
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    world->setGravity(0.0f, 0.0f);
    SGNode* node = SGNode::create();
    body->bind(node);

    body->setAngle(1.0f);
    EXPECT_FLOAT_EQ(body->getAngle(), 1.0f);
    // Chipmunk counts angles counter-clockwise, so the wrapper's 1.0 is stored as -1.0.
    EXPECT_NEAR(cpBodyGetAngle(body->getBody()), -1.0, 1e-6);
    body->setPosition(5.0f, 6.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    // The angle set in radians is checked on the node after a step, while the position above and
    // the rotation below show on it at once. One radian is 57.29578 degrees.
    world->step(1.0f / 30.0f);
    EXPECT_NEAR(node->getRotationX(), 57.29578f, 1e-3);

    body->setRotation(90.0f);
    EXPECT_NEAR(body->getRotation(), 90.0f, 1e-4);
    EXPECT_NEAR(body->getAngle(), 1.5708f, 1e-4);
    EXPECT_FLOAT_EQ(node->getRotationX(), 90.0f);

    body->setAngleVelocity(2.0f);
    EXPECT_FLOAT_EQ(body->getAngleVelocity(), 2.0f);
    EXPECT_NEAR(cpBodyGetAngularVelocity(body->getBody()), -2.0, 1e-6);
}

TEST_F(PhysicsBodyTest, VelocityFormsAgreeAndLimitsClamp)
{
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    body->setVelocity(3.0f, 4.0f);
    const SGPoint fromNumbers = body->getVelocity();
    // Zeroing the velocity first shows that the next setter really writes it.
    body->setVelocity(SGPoint(0.0f, 0.0f));
    body->setVelocity(SGPoint(3.0f, 4.0f));
    EXPECT_EQ(body->getVelocity().x, fromNumbers.x);
    body->setVelocity(SGPhysicsVector::create(3.0f, 4.0f));
    EXPECT_EQ(body->getVelocity().y, fromNumbers.y);

    world->setGravity(0.0f, -1000.0f);
    body->setVelocityLimit(10.0f);
    body->setAngleVelocityLimit(1.0f);
    body->setAngleVelocity(50.0f);
    // This step adds 1000 * 0.1 = 100 to the downward speed, far beyond the limit of 10, so the
    // length of the velocity must come out as the limit itself. The spin of 50 is cut to 1 in the
    // same way.
    world->step(0.1f);
    EXPECT_NEAR(std::hypot(body->getVelocity().x, body->getVelocity().y), 10.0f, 1e-3);
    EXPECT_NEAR(body->getAngleVelocity(), 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(body->getVelocityLimit(), 10.0f);
}

TEST_F(PhysicsBodyTest, ForcesWithAnOffsetMakeTorque)
{
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    body->setPosition(10.0f, 10.0f);
    // The last two numbers are an offset from the body, not a world point. The offset (1, 0) gives
    // a torque of 1 * 10 - 0 * 0 = 10, while the world point (1, 0) would give -9 * 10 = -90 for a
    // body at (10, 10).
    body->applyForce(0.0f, 10.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(body->getForce().y, 10.0f);
    EXPECT_FLOAT_EQ(body->getTorque(), 10.0f);
    body->resetForces();
    EXPECT_FLOAT_EQ(body->getForce().y, 0.0f);
    EXPECT_FLOAT_EQ(body->getTorque(), 0.0f);

    body->applyImpulse(2.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(body->getVelocity().x, 2.0f);
}

TEST_F(PhysicsBodyTest, ShapePropertiesReadAcrossTheBody)
{
    SGPhysicsBody* body = world->createBoxBody(1.0f, 2.0f, 2.0f);
    SGPhysicsBody* bare = SGPhysicsBody::create(world, 1.0f, 1.0f);
    // A body without shapes has nothing to read, so these getters answer with fixed values.
    EXPECT_FLOAT_EQ(bare->getElasticity(), -99999.0f);
    EXPECT_FLOAT_EQ(bare->getFriction(), -99999.0f);
    EXPECT_EQ(bare->getCollisionType(), 0);
    EXPECT_EQ(bare->getCollisionLayers(), 0);

    SGPhysicsShape* circle = body->addCircleShape(1.0f, 0.0f, 0.0f);
    body->getShapes().front()->setElasticity(0.2f);
    circle->setElasticity(0.7f);
    EXPECT_FLOAT_EQ(body->getElasticity(), 0.7f);
    // One sensor is enough for the body to count as one; the box stays solid.
    circle->setIsSensor(true);
    EXPECT_TRUE(body->isSensor());

    EXPECT_EQ(body->getCollisionLayers(), -1) << "all layers read as -1";
    body->setCollisionLayers(-1);
    EXPECT_EQ(cpShapeGetFilter(circle->getShape()).mask, 0xFFFFFFFFu);
    // Chipmunk's wildcard type has all bits set, which is what -1 would become. The shape must
    // hold another value, while the getter still gives back -1.
    body->setCollisionType(-1);
    EXPECT_EQ(body->getCollisionType(), -1);
    EXPECT_NE(cpShapeGetCollisionType(circle->getShape()), CP_WILDCARD_COLLISION_TYPE);
    body->setCollisionGroup(3);
    EXPECT_EQ(circle->getCollisionGroup(), 3);

    bare->removeShape(circle);
    EXPECT_EQ(body->getShapes().size(), 2u) << "another body's shape is ignored";
    body->removeShape(circle);
    EXPECT_EQ(body->getShapes().size(), 1u);
    EXPECT_EQ(countSpaceShapes(), 1);
}

TEST_F(PhysicsBodyTest, ElasticityLeavesASleepingBodyAsleepAndFrictionWakesIt)
{
    cpSpaceSetSleepTimeThreshold(world->getSpace(), 0.5);
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    body->sleep();
    ASSERT_TRUE(body->isSleeping());
    // The order matters: setting friction wakes the body, so elasticity has to be checked first.
    body->setElasticity(0.5f);
    EXPECT_TRUE(body->isSleeping());
    body->setFriction(0.5f);
    EXPECT_FALSE(body->isSleeping());
}

} // namespace
} // namespace engine2d::test

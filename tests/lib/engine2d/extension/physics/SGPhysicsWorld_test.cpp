/*
 * Checks the world as the owner of bodies and of time: how steps and frames advance it, what its
 * factories build or refuse, and what happens to bodies that are removed or that outlive it. Many
 * checks compare the world's own list with the bodies and shapes in the Chipmunk space, because
 * the two have to change together. The misuse test passes values that Chipmunk would reject or
 * compute nonsense with and expects the wrapper to stop them first.
 */
#include "extension/physics/SGPhysicsVectorArray.h"

#include "lib/engine2d/extension/physics/PhysicsTest.h"

#include <cmath>
#include <limits>

namespace engine2d::test
{
namespace
{

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, BodiesFallUnderGravityAtFixedSteps)
{
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    body->setPosition(0.0f, 100.0f);
    const int steps = 60;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < steps; ++i)
    {
        world->step(dt);
    }
    // Each step moves by the velocity it starts with: y = y0 + g dt^2 n (n - 1) / 2.
    const float expected = 100.0f - 100.0f * dt * dt * steps * (steps - 1) / 2.0f;
    // With 60 steps the fall is 100 / 3600 * 60 * 59 / 2 = 49.17, which leaves y near 50.83. The
    // continuous formula would give 50, so the check depends on the step size.
    EXPECT_NEAR(body->getPositionY(), expected, 1e-3);
    EXPECT_NEAR(body->getVelocity().y, -100.0f, 1e-3);
    EXPECT_FLOAT_EQ(body->getPositionX(), 0.0f);
}

TEST_F(PhysicsWorldTest, FramesNeverStepLessThanAThirtiethOfASecond)
{
    SGPhysicsBody* body = world->createBoxBody(1.0f, 2.0f, 2.0f);
    // The world is not part of a scene here, so the test enters it by hand; it then needs start()
    // before frames move it.
    world->onEnter();
    world->start();
    runFrames(1, 1.0f / 60.0f);
    // The frame of 1/60 s is raised to 1/30 s, so the speed is 100 / 30 = 3.33 downwards. The next
    // frame of 0.05 s is already longer and is used as it is, adding 100 * 0.05 = 5.
    EXPECT_NEAR(body->getVelocity().y, -100.0f / 30.0f, 1e-4);
    runFrames(1, 0.05f);
    EXPECT_NEAR(body->getVelocity().y, -100.0f / 30.0f - 5.0f, 1e-4);

    world->onExit();
    // Entering again without start() must leave the velocity as it was.
    world->onEnter();
    runFrames(1, 0.05f);
    EXPECT_NEAR(body->getVelocity().y, -100.0f / 30.0f - 5.0f, 1e-4) << "exit stops the world";
    world->onExit();
}

TEST_F(PhysicsWorldTest, FactoriesMakeStaticBodiesForNoMassAndRefuseDegenerateShapes)
{
    SGPhysicsBody* ground = world->createCircleBody(0.0f, 5.0f, 0.0f, 0.0f);
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->isStatic());

    SGPhysicsBody* quad = world->createPolygonBody(
        1.0f, SGPhysicsVectorArray::create(std::vector<float>{0, 0, 0, 10, 10, 10, 10, 0}), 3.0f,
        4.0f);
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(cpPolyShapeGetCount(quad->getShapes().front()->getShape()), 4);
    // The expected moment uses the same offset (3, 4) as the factory call, so an offset applied to
    // the shape but not to the moment would show up here.
    EXPECT_NEAR(quad->getInertia(), cpMomentForPoly(1, 4,
                                                    std::vector<cpVect>{cpv(0, 0), cpv(0, 10),
                                                                        cpv(10, 10), cpv(10, 0)}
                                                        .data(),
                                                    cpv(3, 4), 0),
                1e-3);

    // No coordinates, an odd count, and two points: none of them gives the three vertices a
    // polygon needs.
    const std::vector<float> tooFew[] = {{}, {0, 0, 10}, {0, 0, 10, 10}};
    for (const std::vector<float>& coordinates : tooFew)
    {
        EXPECT_EQ(world->createPolygonBody(1.0f, SGPhysicsVectorArray::create(coordinates), 0, 0),
                  nullptr);
    }
    EXPECT_EQ(world->createCircleBody(1.0f, 0.0f, 0.0f, 0.0f), nullptr) << "zero moment";
    // Only the ground and the square are listed; the refused bodies left nothing behind.
    EXPECT_EQ(world->getAllBodies()->count(), 2u);
}

TEST_F(PhysicsWorldTest, MisuseIsRefusedWithoutReachingChipmunk)
{
    SGPhysicsBody* body = world->createCircleBody(2.0f, 1.0f, 0.0f, 0.0f);
    SGPhysicsBody* ground = SGPhysicsBody::createStaticBody(world);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    for (float bad : {0.0f, -1.0f, nan, inf})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SGPhysicsBody::create(world, bad, 1.0f), nullptr);
        EXPECT_EQ(SGPhysicsBody::create(world, 1.0f, bad), nullptr);
        body->setMass(bad);
        body->setInertia(bad);
        // Zero and infinity are replaced by -1 here, so the radii tried in the four rounds are -1,
        // -1, NaN and -1.
        EXPECT_EQ(body->addCircleShape(bad < 0 || std::isnan(bad) ? bad : -1.0f, 0, 0), nullptr);
    }
    EXPECT_FLOAT_EQ(body->getMass(), 2.0f);
    // Giving a static body a mass must not turn it into a moving one.
    ground->setMass(1.0f);
    ground->setInertia(1.0f);
    EXPECT_TRUE(ground->isStatic());
    EXPECT_EQ(SGPhysicsBody::create(nullptr, 1.0f, 1.0f), nullptr);

    // The factory has already added the body, so both calls are repeats and the counts stay at
    // one. The static body made above was not added and is not counted.
    world->addBody(body);
    world->addBody(body);
    EXPECT_EQ(world->getAllBodies()->count(), 1u);
    EXPECT_EQ(countSpaceBodies(), 1);

    SGPhysicsWorld* other = SGPhysicsWorld::create();
    // A body belongs to the world it was created for, and another world refuses it.
    other->addBody(body);
    EXPECT_EQ(other->getAllBodies()->count(), 0u);

    body->sleep(); // sleeping is off in a new space
    EXPECT_FALSE(body->isSleeping());
    ground->sleep();

    body->removeShapeAtIndex(5);
    body->removeShapeAtIndex(-1);
    EXPECT_EQ(body->getShapes().size(), 1u);
    // The refused friction leaves 0, not -1, to be read back.
    body->getShapes().front()->setFriction(-1.0f);
    body->getShapes().front()->setElasticity(nan);
    EXPECT_FLOAT_EQ(body->getFriction(), 0.0f);
}

TEST_F(PhysicsWorldTest, RemovedBodiesLeaveTheSpaceAndTheWorld)
{
    SGPhysicsBody* body = world->createBoxBody(1.0f, 2.0f, 2.0f);
    body->setTag(7);
    SGNode* node = SGNode::create();
    body->bind(node);
    EXPECT_EQ(world->getBodyByTag(7), body);
    EXPECT_EQ(countSpaceShapes(), 1);

    // Removal takes the body and its shapes out of the space and unbinds the node, but the body
    // keeps its shapes, which is why adding it again below brings one back.
    world->removeBodyByTag(7, true);
    EXPECT_EQ(world->getBodyByTag(7), nullptr);
    EXPECT_EQ(world->getAllBodies()->count(), 0u);
    EXPECT_EQ(body->getNode(), nullptr);
    EXPECT_EQ(countSpaceBodies(), 0);
    EXPECT_EQ(countSpaceShapes(), 0);
    world->removeBody(body, true); // not in the world: nothing happens
    world->removeBodyByTag(99, true);

    world->addBody(body);
    EXPECT_EQ(countSpaceShapes(), 1) << "the body's shapes come back with it";
    // Unlike the removal by tag above, this call also strips the shapes from the body.
    body->removeSelf(true);
    EXPECT_TRUE(body->getShapes().empty());
    EXPECT_EQ(countSpaceBodies(), 0);
}

TEST_F(PhysicsWorldTest, BodiesOutliveTheirWorld)
{
    // Three ways to depend on a world: added to it, created for it but not added, and its default
    // static body.
    SGPhysicsBody* body = world->createCircleBody(1.0f, 1.0f, 0.0f, 0.0f);
    SGPhysicsBody* unadded = SGPhysicsBody::create(world, 1.0f, 1.0f);
    SGPhysicsBody* ground = SGPhysicsBody::defaultStaticBody(world);
    SGPhysicsShape* groundShape = ground->addSegmentShape(SGPoint(0, 0), SGPoint(10, 0), 1.0f);
    for (SGPhysicsBody* held : {body, unadded, ground})
    {
        held->retain();
    }
    world->release();
    world = nullptr;
    // After the drain the test's own references are what keeps the bodies alive.
    drainPool();

    for (SGPhysicsBody* held : {body, unadded, ground})
    {
        EXPECT_EQ(held->getWorld(), nullptr);
        // Without a world there is no space to put the shape in, yet the body must still accept it
        // and keep working.
        EXPECT_NE(held->addCircleShape(1.0f, 0, 0), nullptr);
        held->setPosition(3.0f, 4.0f);
        held->setFriction(0.5f);
        EXPECT_FLOAT_EQ(held->getPositionX(), 3.0f);
    }
    // The segment made before the world went is still attached to the same Chipmunk body.
    EXPECT_EQ(cpShapeGetBody(groundShape->getShape()), ground->getBody());
    for (SGPhysicsBody* held : {body, unadded, ground})
    {
        // Removing a body that has no world must work too; the release then balances the retain
        // above.
        held->removeSelf(true);
        held->release();
    }
}

} // namespace
} // namespace engine2d::test

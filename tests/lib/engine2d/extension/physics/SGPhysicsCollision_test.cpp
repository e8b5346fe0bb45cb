/*
 * Drops bodies onto a static ground and checks what collision listeners are told and what their
 * answers do. A test registers a handler id for a pair of collision types and steps the world;
 * each contact phase then reaches the script engine, which passes the event to the test's listener
 * function and returns its answer to the physics. The fixture owns that function and the engine
 * refers to it, so a test can replace it at any time. Changes made inside a callback and events
 * kept after it are covered as well.
 */
#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsCollisionProxy.h"
#include "extension/physics/SGPhysicsVectorArray.h"

#include "lib/engine2d/extension/physics/PhysicsTest.h"

#include <functional>
#include <string>
#include <vector>

namespace engine2d::test
{
namespace
{

// Hands collision events to the test's listener function instead of a script.
class CollisionScriptEngine : public FakeScriptEngine
{
public:
    using Listener = std::function<int(int handler, const std::string& phase,
                                       SGPhysicsCollisionEvent* event)>;

    CollisionScriptEngine(ScriptEngineLog& log, Listener& listener)
        : FakeScriptEngine(log), m_listener(listener)
    {
    }

    // Calls the base first so that its own handling still takes place, then lets the listener give
    // the answer. With no listener set the answer is 1, which accepts the contact. The cast relies
    // on the object being a collision event.
    int handleGenericEvent(int handler, const char* eventName, SGObject* object,
                           const char* typeName) override
    {
        FakeScriptEngine::handleGenericEvent(handler, eventName, object, typeName);
        return m_listener ? m_listener(handler, eventName,
                                       static_cast<SGPhysicsCollisionEvent*>(object))
                          : 1;
    }

private:
    // A reference, because the engine is made in SetUp while the listener is still empty; a copy
    // would miss the function that the test assigns later.
    Listener& m_listener;
};

// A static ground box of collision type 2 whose top is at y = 0, and gravity (0, -100).
class PhysicsCollisionTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        // The base has to run first: it creates the world in which the ground is built.
        PhysicsTest::SetUp();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(
            new CollisionScriptEngine(log, listener));
        ground = world->createBoxBody(0.0f, 400.0f, 20.0f);
        ground->setPosition(0.0f, -10.0f);
        ground->setCollisionType(2);
        ground->setTag(2);
    }

    // A circle of radius 2 that comes to rest at y = 2. From y = 4 it has 2 units to fall, which
    // takes 13 steps of 1/60 s: 100 / 3600 * 13 * 12 / 2 = 2.17.
    SGPhysicsBody* dropCircle(float y)
    {
        SGPhysicsBody* body = world->createCircleBody(1.0f, 2.0f, 0.0f, 0.0f);
        body->setPosition(0.0f, y);
        body->setCollisionType(1);
        body->setTag(1);
        return body;
    }

    void runSteps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            world->step(1.0f / 60.0f);
        }
    }

    CollisionScriptEngine::Listener listener;
    SGPhysicsBody* ground = nullptr;
};

TEST_F(PhysicsCollisionTest, EveryShapeKindLandsOnTheGround)
{
    struct Case
    {
        const char* name;
        std::function<SGPhysicsShape*(SGPhysicsBody*)> addShape;
        // Height of the body's centre once it lies on the ground: the radius of the circle, half
        // the height of the box, the depth of the triangle's flat side, or the radius of the
        // segment.
        float restingY;
    };
    const Case cases[] = {
        {"circle", [](SGPhysicsBody* b) { return b->addCircleShape(2.0f, 0.0f, 0.0f); }, 2.0f},
        {"box", [](SGPhysicsBody* b) { return b->addBoxShape(4.0f, 4.0f); }, 2.0f},
        {"polygon",
         [](SGPhysicsBody* b)
         {
             return b->addPolygonShape(
                 SGPhysicsVectorArray::create(std::vector<float>{-2, -2, 2, -2, 0, 2}), 0.0f, 0.0f);
         },
         2.0f},
        {"segment",
         [](SGPhysicsBody* b) { return b->addSegmentShape(SGPoint(-3, 0), SGPoint(3, 0), 1.0f); },
         1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The large moment of 1000 for a mass of 1 keeps the body from turning much on contact, so
        // it lands on the side that the resting height assumes.
        SGPhysicsBody* body = SGPhysicsBody::create(world, 1.0f, 1000.0f);
        ASSERT_NE(c.addShape(body), nullptr);
        body->setPosition(0.0f, 10.0f);
        world->addBody(body);
        runSteps(180);
        EXPECT_NEAR(body->getPositionY(), c.restingY, 0.2f);
        // Clears the spot above the ground for the next shape.
        body->removeSelf(true);
    }
}

TEST_F(PhysicsCollisionTest, PhasesArriveInOrderWithTheirContactData)
{
    dropCircle(4.0f);
    std::vector<std::string> phases;
    listener = [&](int, const std::string& phase, SGPhysicsCollisionEvent* event)
    {
        phases.push_back(phase);
        // The listener was registered for types 1 and 2 in that order, so the circle comes first
        // whatever order Chipmunk holds the pair in.
        EXPECT_EQ(event->getBody1()->getTag(), 1);
        EXPECT_EQ(event->getBody2()->getTag(), 2);
        EXPECT_EQ(event->getWorld(), world);
        if (phase == "begin")
        {
            EXPECT_TRUE(event->isFirstContact());
            EXPECT_EQ(event->getCount(), 1);
            EXPECT_NEAR(event->getNormal(0).y, -1.0f, 1e-4) << "from body 1 towards body 2";
            // The contact point lies on the circle's lowest edge, one radius of 2 below its
            // centre.
            EXPECT_NEAR(event->getPoint(0).y, event->getBody1()->getPositionY() - 2.0f, 1e-3);
            EXPECT_LE(event->getDepth(0), 0.0f);
            // There is one contact point, so the indexes 1 and -1 are both out of range and read
            // as zero.
            EXPECT_FLOAT_EQ(event->getPoint(1).y, 0.0f) << "outside the contact points";
            EXPECT_FLOAT_EQ(event->getDepth(-1), 0.0f);
        }
        return 1;
    };
    world->addCollisionScriptListener(5, 1, 2);
    runSteps(60);
    // Lifting the circle out of contact is what brings about the separate phase in the next steps.
    world->getBodyByTag(1)->setPosition(0.0f, 50.0f);
    runSteps(2);
    // A resting contact repeats preSolve and postSolve each step: keep one of each pair.
    std::string order = joinLines(phases);
    const std::string pair = "preSolve, postSolve";
    // Each pass drops one pair and the ", " after it, so "begin, P, P, P, separate" shrinks to
    // "begin, P, separate", where P stands for the pair.
    for (size_t at; (at = order.find(pair + ", " + pair)) != std::string::npos;)
    {
        order.erase(at, pair.size() + 2);
    }
    EXPECT_EQ(order, "begin, preSolve, postSolve, separate");
}

TEST_F(PhysicsCollisionTest, AnswersDecideWhetherContactsCount)
{
    struct Case
    {
        const char* name;
        // Only begin gets this answer; the other phases are answered with 1, so the difference
        // between the cases comes from begin alone.
        int beginAnswer;
        bool landed;
    };
    const Case cases[] = {{"true lets it land", 1, true}, {"nothing passes through", 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGPhysicsBody* body = dropCircle(4.0f);
        listener = [&](int, const std::string& phase, SGPhysicsCollisionEvent*)
        { return phase == "begin" ? c.beginAnswer : 1; };
        world->addCollisionScriptListener(5, 1, 2);
        runSteps(60);
        // A circle that lands rests near y = 2. One that passes through falls about 49 units in 60
        // steps and ends near y = -45.
        EXPECT_EQ(body->getPositionY() > 1.0f, c.landed);
        body->removeSelf(true);
    }
}

TEST_F(PhysicsCollisionTest, ReversedListenersSeeTheirOwnFirstBody)
{
    dropCircle(4.0f);
    std::vector<std::string> seen;
    listener = [&](int handler, const std::string& phase, SGPhysicsCollisionEvent* event)
    {
        if (phase == "begin")
        {
            seen.push_back(std::to_string(handler) + ":" +
                           std::to_string(event->getBody1()->getTag()) +
                           std::to_string(event->getBody2()->getTag()));
        }
        return 1;
    };
    world->addCollisionScriptListener(5, 1, 2);
    world->addCollisionScriptListener(6, 2, 1);
    world->addCollisionScriptListener(7, 2, 1); // replaces 6, whose id is released
    runSteps(60);
    // Draining the pool lets go of objects that only the pool still holds, so the handlers they
    // release are in the log before it is read.
    drainPool();
    EXPECT_EQ(joinLines(seen), "5:12, 7:21");
    EXPECT_EQ(log.removedHandlers, std::vector<int>{6});

    // Removes the listener for (2, 1) alone: handler 7 is logged here, and 5, which has the
    // reversed pair, only after the next call.
    world->removeCollisionScriptListener(2, 1);
    world->removeAllCollisionListeners();
    drainPool();
    EXPECT_EQ(log.removedHandlers, (std::vector<int>{6, 7, 5}));
}

TEST_F(PhysicsCollisionTest, ChangesInsideCallbacksWaitForTheEndOfTheStep)
{
    SGPhysicsBody* falling = dropCircle(4.0f);
    // Bound to the world but not yet added, so the callback can add it in the middle of a step.
    SGPhysicsBody* added = SGPhysicsBody::create(world, 1.0f, 1.0f);
    added->addCircleShape(1.0f, 0.0f, 0.0f);
    added->setPosition(100.0f, 100.0f);
    std::vector<std::string> seen;
    Retained<SGPhysicsCollisionEvent> kept;
    listener = [&](int, const std::string& phase, SGPhysicsCollisionEvent* event)
    {
        seen.push_back(phase);
        if (phase == "begin")
        {
            world->addBody(added);
            // The two listed bodies are the ground and the falling circle, which has not been
            // removed yet.
            EXPECT_EQ(world->getAllBodies()->count(), 2u) << "not listed inside the step";
            world->removeBody(falling, true);
            EXPECT_EQ(world->getBodyByTag(1), nullptr);
            EXPECT_EQ(event->getBody1(), falling) << "still found during the step";
            // Clearing first and adding afterwards must leave handler 8 in place: the delayed
            // changes keep their order.
            world->removeAllCollisionListeners();
            world->addCollisionScriptListener(8, 1, 2);
            // A step asked for inside a step must not disturb the running one; the phases checked
            // below stay at one of each.
            world->step(1.0f);
            // Keeps the event alive past its callback, which is as long as Chipmunk's contact data
            // may be used.
            kept.reset(event);
        }
        return 1;
    };
    world->addCollisionScriptListener(5, 1, 2);
    runSteps(60);
    drainPool();

    EXPECT_EQ(world->getAllBodies()->count(), 2u);
    EXPECT_EQ(world->getAllBodies()->objectAtIndex(1), added);
    EXPECT_EQ(countSpaceBodies(), 2) << "the ground and the added body; the removed one is freed";
    EXPECT_EQ(world->getCollisionProxies().size(), 1u);
    EXPECT_EQ(world->getCollisionProxies().front()->getHandler(), 8);
    EXPECT_EQ(log.removedHandlers, std::vector<int>{5});
    // The step finishes with the old listener; the body leaving the space separates the pair.
    EXPECT_EQ(joinLines(seen), "begin, preSolve, postSolve, separate");

    ASSERT_TRUE(kept);
    // The kept object is still there but no longer refers to a contact, so the getters give empty
    // values and the setter must do nothing.
    EXPECT_FALSE(kept->isValid());
    EXPECT_EQ(kept->getCount(), 0);
    EXPECT_EQ(kept->getBody1(), nullptr);
    EXPECT_FLOAT_EQ(kept->getNormal(0).y, 0.0f);
    kept->setFriction(3.0f);
}

TEST_F(PhysicsCollisionTest, ABodyRemovedDuringSeparateIsStillFound)
{
    dropCircle(4.0f);
    SGPhysicsBody* seenInSeparate = nullptr;
    listener = [&](int, const std::string& phase, SGPhysicsCollisionEvent* event)
    {
        if (phase == "separate")
        {
            // The removal comes before the lookup on purpose: the event must still find a body
            // that has just left the world.
            world->removeBodyByTag(1, true);
            seenInSeparate = event->getBody1();
        }
        return 1;
    };
    world->addCollisionScriptListener(5, 1, 2);
    runSteps(60);
    world->getBodyByTag(1)->setPosition(0.0f, 50.0f);
    runSteps(2);
    ASSERT_NE(seenInSeparate, nullptr);
    EXPECT_EQ(seenInSeparate->getTag(), 1);
}

TEST_F(PhysicsCollisionTest, AWorldDestroyedWithListenersReleasesTheirHandlers)
{
    // This reference keeps the circle alive after the world is gone; the release at the end
    // balances it.
    dropCircle(4.0f)->retain();
    SGPhysicsBody* held = world->getBodyByTag(1);
    world->addCollisionScriptListener(5, 1, 2);
    runSteps(60);
    // The circle is resting on the ground at this point, so the world goes while a contact with a
    // listener is still active.
    world->release();
    world = nullptr;
    drainPool();
    EXPECT_EQ(log.removedHandlers, std::vector<int>{5});
    EXPECT_EQ(held->getWorld(), nullptr);
    held->release();
}

} // namespace
} // namespace engine2d::test

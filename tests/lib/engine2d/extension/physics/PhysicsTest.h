/*
 * Base fixture for the physics tests: it puts a world on top of the headless runtime and counts
 * bodies and shapes by walking the Chipmunk space, so tests can compare the space with the world's
 * own lists.
 */
#pragma once

#include "core/base/SGArray.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsWorld.h"

#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace engine2d::test
{

// A headless runtime with one world held by the test (gravity (0, -100) unless changed).
class PhysicsTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        world = SGPhysicsWorld::create(0.0f, -100.0f);
        world->retain();
    }

    void TearDown() override
    {
        // A test that destroys the world itself sets the pointer to null, which prevents a second
        // release here.
        if (world != nullptr)
        {
            world->release();
        }
        RuntimeTest::TearDown();
    }

    // Static and sleeping bodies count too, as long as they are in the space.
    int countSpaceBodies() const
    {
        int count = 0;
        cpSpaceEachBody(
            world->getSpace(), [](cpBody*, void* data) { ++*static_cast<int*>(data); }, &count);
        return count;
    }

    int countSpaceShapes() const
    {
        int count = 0;
        cpSpaceEachShape(
            world->getSpace(), [](cpShape*, void* data) { ++*static_cast<int*>(data); }, &count);
        return count;
    }

    SGPhysicsWorld* world = nullptr;
};

} // namespace engine2d::test

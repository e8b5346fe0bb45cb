/*
 * Checks the vector type's arithmetic and the building of vertex lists from plain coordinates.
 * Some operations change the vector itself and others return a number or a new vector, and the
 * tests pin down which is which. They also fix the two angle directions: angle() is
 * counter-clockwise in radians, rotation() clockwise in degrees.
 */
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsVectorArray.h"

#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine2d::test
{
namespace
{

using PhysicsVectorTest = RuntimeTest;

TEST_F(PhysicsVectorTest, ArithmeticInSinglePrecision)
{
    struct Case
    {
        const char* name;
        float x, y;
        std::function<float(SGPhysicsVector&)> apply;
        float expected;
    };
    // The sum adds absolute values: |-3| + |4| = 7. The cross product of (1, 0) and (0, 1) is 1 *
    // 1 - 0 * 0 = 1.
    const Case cases[] = {
        {"length", 3, 4, [](SGPhysicsVector& v) { return v.length(); }, 5},
        {"lengthsq", 3, 4, [](SGPhysicsVector& v) { return v.lengthsq(); }, 25},
        {"sum", -3, 4, [](SGPhysicsVector& v) { return v.sum(); }, 7},
        {"dot", 1, 2, [](SGPhysicsVector& v) { return v.dot(3, 4); }, 11},
        {"cross", 1, 0, [](SGPhysicsVector& v) { return v.cross(0, 1); }, 1},
        {"dist", 0, 0, [](SGPhysicsVector& v) { return v.dist(3, 4); }, 5},
        {"distsq", 1, 1, [](SGPhysicsVector& v) { return v.distsq(4, 5); }, 25},
        {"angle", 0, 1, [](SGPhysicsVector& v) { return v.angle(); }, 1.5707964f},
        {"rotation is clockwise", 0, 1, [](SGPhysicsVector& v) { return v.rotation(); }, -90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGPhysicsVector vector(c.x, c.y);
        EXPECT_NEAR(c.apply(vector), c.expected, 1e-4);
    }
}

TEST_F(PhysicsVectorTest, InPlaceOperationsChangeTheVectorAndPerpMakesNewOnes)
{
    SGPhysicsVector vector(3, 4);
    vector.multi(2);
    EXPECT_TRUE(vector.equal(6, 8));
    vector.negate();
    EXPECT_TRUE(vector.equal(-6, -8));

    SGPhysicsVector turned(1, 0);
    // Rotation multiplies the two as complex numbers: (1 * 0 - 0 * 1, 1 * 1 + 0 * 0) = (0, 1).
    turned.rotate(0, 1);
    EXPECT_TRUE(turned.equal(0, 1));

    SGPhysicsVector base(1, 2);
    SGPhysicsVector* perp = base.perp();
    SGPhysicsVector* rperp = base.rperp();
    EXPECT_TRUE(perp->equal(-2, 1));
    EXPECT_TRUE(rperp->equal(2, -1));
    EXPECT_TRUE(base.equal(1, 2));
    // The second number is the next float after 2, so equal() compares exactly, without a
    // tolerance.
    EXPECT_FALSE(base.equal(1.0f, 2.0000002f));
}

TEST_F(PhysicsVectorTest, RotationFactoryKeepsTheAngleCounterClockwise)
{
    SGPhysicsVector* vector = SGPhysicsVector::createForRotation(90);
    EXPECT_NEAR(vector->getX(), 0, 1e-6);
    EXPECT_NEAR(vector->getY(), 1, 1e-6);
    // The vector made from 90 points straight up, and reading it back gives -90: the factory and
    // rotation() count in opposite directions.
    EXPECT_NEAR(vector->rotation(), -90, 1e-4);
}

TEST_F(PhysicsVectorTest, CoordinateListsGiveVertexPairsOrNothing)
{
    EXPECT_EQ(SGPhysicsVectorArray::create(std::vector<float>{0, 0, 10, 0, 10, 10})->getCount(), 3);
    // An odd count gives an empty list rather than one pair with the last number dropped.
    EXPECT_EQ(SGPhysicsVectorArray::create(std::vector<float>{0, 0, 10})->getCount(), 0);
    EXPECT_EQ(SGPhysicsVectorArray::create(std::vector<float>{})->getCount(), 0);
    // The cast picks the overload for point arrays, as a bare nullptr does not name one.
    EXPECT_EQ(SGPhysicsVectorArray::create(static_cast<const SGPointArray*>(nullptr))->getCount(),
              0);
}

} // namespace
} // namespace engine2d::test

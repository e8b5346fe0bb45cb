/*
 * Checks how a pose of position, two skews and two scales becomes an affine matrix, is read back
 * from one, is made relative to a parent, and is added to or subtracted from another pose. The
 * cases are tables of numbers that go through setPose, the call under test and a comparison within
 * a small tolerance. Angles are in radians, and a rotation by an angle is written as skewX =
 * -angle with skewY = angle.
 */
#include "extension/armature/SGTransformHelper.h"

#include "extension/armature/SGBaseData.h"

#include <gtest/gtest.h>

#include <cmath>

using engine2d::SGAffineTransform;
using engine2d::extension::SGBaseData;
using engine2d::extension::SGTransformHelper;

namespace
{

// Sets the six transform fields and leaves draw order and colour alone, so tests that care about
// those set them by hand.
void setPose(SGBaseData& node, float x, float y, float skewX, float skewY, float scaleX,
             float scaleY)
{
    node.x = x;
    node.y = y;
    node.skewX = skewX;
    node.skewY = skewY;
    node.scaleX = scaleX;
    node.scaleY = scaleY;
}

// Angles are compared as plain numbers, so a skew that is off by a full turn fails although it
// would look the same.
void expectPose(const SGBaseData& node, float x, float y, float skewX, float skewY, float scaleX,
                float scaleY)
{
    EXPECT_NEAR(node.x, x, 1e-4);
    EXPECT_NEAR(node.y, y, 1e-4);
    EXPECT_NEAR(node.skewX, skewX, 1e-5);
    EXPECT_NEAR(node.skewY, skewY, 1e-5);
    EXPECT_NEAR(node.scaleX, scaleX, 1e-5);
    EXPECT_NEAR(node.scaleY, scaleY, 1e-5);
}

} // namespace

TEST(SGTransformHelper, ToMatrix)
{
    struct Case
    {
        const char* name;
        float x, y, skewX, skewY, scaleX, scaleY;
        SGAffineTransform expected;
    };
    const float c = std::cos(0.5f);
    const float s = std::sin(0.5f);
    // The expected members follow a = scaleX·cos(skewY), b = scaleX·sin(skewY), c =
    // scaleY·sin(skewX), d = scaleY·cos(skewX). In the last case skewY 0.5 and scaleX 2 give 2·cos
    // and 2·sin of 0.5, while skewX -0.5 and scaleY 3 give -3·sin and 3·cos.
    const Case cases[] = {
        {"translation", 3, 4, 0, 0, 1, 1, {1, 0, 0, 1, 3, 4}},
        {"scales", 0, 0, 0, 0, 2, 3, {2, 0, 0, 3, 0, 0}},
        {"opposite skews rotate", 0, 0, -0.5f, 0.5f, 1, 1, {c, s, -s, c, 0, 0}},
        {"equal skews shear", 0, 0, 0.5f, 0.5f, 1, 1, {c, s, s, c, 0, 0}},
        {"rotation with scales", 1, 2, -0.5f, 0.5f, 2, 3, {2 * c, 2 * s, -3 * s, 3 * c, 1, 2}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        SGBaseData node;
        setPose(node, k.x, k.y, k.skewX, k.skewY, k.scaleX, k.scaleY);
        // Draw order has no place in the matrix and must not disturb it.
        node.zOrder = 5;
        SGAffineTransform m;
        SGTransformHelper::toMatrix(node, m);
        EXPECT_NEAR(m.a, k.expected.a, 1e-6);
        EXPECT_NEAR(m.b, k.expected.b, 1e-6);
        EXPECT_NEAR(m.c, k.expected.c, 1e-6);
        EXPECT_NEAR(m.d, k.expected.d, 1e-6);
        EXPECT_EQ(m.tx, k.expected.tx);
        EXPECT_EQ(m.ty, k.expected.ty);
    }
}

TEST(SGTransformHelper, FromMatrixGivesBackThePose)
{
    struct Case
    {
        const char* name;
        float x, y, skewX, skewY, scaleX, scaleY;
    };
    // The poses keep to positive scales and small angles because a matrix cannot tell others
    // apart: scaleX -1 with skewY 0 gives the same matrix as scaleX 1 with skewY pi.
    const Case cases[] = {
        {"translation", 3, 4, 0, 0, 1, 1},
        {"rotation", -2, 7, -0.8f, 0.8f, 1, 1},
        {"shear and scale", 0, 0, 0.3f, -0.1f, 2, 0.5f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        SGBaseData node;
        setPose(node, k.x, k.y, k.skewX, k.skewY, k.scaleX, k.scaleY);
        SGAffineTransform m;
        SGTransformHelper::toMatrix(node, m);
        SGBaseData back;
        SGTransformHelper::fromMatrix(m, back);
        expectPose(back, k.x, k.y, k.skewX, k.skewY, k.scaleX, k.scaleY);
    }
}

TEST(SGTransformHelper, MakeRelativeToParent)
{
    struct Case
    {
        const char* name;
        // The six numbers are in the order of setPose: x, y, skewX, skewY, scaleX, scaleY.
        float parent[6];
        float node[6];
        float expected[6];
    };
    // The rounded value has a cosine of about -4e-8 instead of 0, so the singular parent below has
    // a determinant that is tiny but not exactly zero.
    const float halfPi = 1.5707964f;
    // Positions go through the inverse of the parent's matrix. Under a quarter turn the parent
    // maps (5, 0) to (0, 5), so a node at (0, 5) becomes (5, 0); under scales 2 and 4 a node at
    // (6, 8) becomes (3, 2).
    const Case cases[] = {
        {"equal to the parent",
         {5, 6, 0.4f, -0.2f, 2, 1},
         {5, 6, 0.4f, -0.2f, 2, 1},
         {0, 0, 0, 0, 1, 1}},
        {"translated parent", {10, 20, 0, 0, 1, 1}, {13, 24, 0, 0, 1, 1}, {3, 4, 0, 0, 1, 1}},
        {"rotated parent",
         {0, 0, -halfPi, halfPi, 1, 1},
         {0, 5, -halfPi, halfPi, 1, 1},
         {5, 0, 0, 0, 1, 1}},
        {"scaled parent", {0, 0, 0, 0, 2, 4}, {6, 8, 0, 0, 2, 4}, {3, 2, 0, 0, 1, 1}},
        // Skews 90° apart collapse the parent's matrix: the node is kept as it was.
        {"singular parent",
         {0, 0, halfPi, 0, 1, 1},
         {1, 2, 0.1f, 0.2f, 1, 1},
         {1, 2, 0.1f, 0.2f, 1, 1}},
        {"parent of scale 0", {0, 0, 0, 0, 0, 1}, {1, 2, 0, 0, 1, 1}, {1, 2, 0, 0, 1, 1}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        SGBaseData parent;
        setPose(parent, k.parent[0], k.parent[1], k.parent[2], k.parent[3], k.parent[4],
                k.parent[5]);
        SGBaseData node;
        setPose(node, k.node[0], k.node[1], k.node[2], k.node[3], k.node[4], k.node[5]);
        SGTransformHelper::makeRelativeToParent(node, parent);
        expectPose(node, k.expected[0], k.expected[1], k.expected[2], k.expected[3], k.expected[4],
                   k.expected[5]);
    }
}

TEST(SGTransformHelper, AddAndSubtractTouchOnlyTheTransform)
{
    SGBaseData target;
    setPose(target, 1, 2, 0.1f, 0.2f, 1, 1);
    target.zOrder = 4;
    target.a = 10;
    SGBaseData source;
    setPose(source, 10, 20, 1, 2, 0.5f, 0.25f);
    // These differ from the target's 4 and 10, so copying or adding them would show at the end.
    source.zOrder = 9;
    source.a = 99;
    SGTransformHelper::addNode(target, source);
    // Scales are summed like the other fields, not multiplied: 1 + 0.5 = 1.5 and 1 + 0.25 = 1.25.
    expectPose(target, 11, 22, 1.1f, 2.2f, 1.5f, 1.25f);
    SGTransformHelper::subtractNode(target, source);
    expectPose(target, 1, 2, 0.1f, 0.2f, 1, 1);
    EXPECT_EQ(target.zOrder, 4);
    EXPECT_EQ(target.a, 10);
}

/*
 * Checks 3D cross product, normalising and point transformation, including outputs that overwrite
 * an input.
 */
#include "core/math/Vec3.h"

#include "core/math/Mat4.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;

TEST(Vec3, CrossFollowsTheRightHand)
{
    const Vec3 x = {1, 0, 0};
    const Vec3 y = {0, 1, 0};
    Vec3 out;
    vec3Cross(&out, &x, &y);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 1.0f);

    // By hand: 3*7 - 4*6 = -3, 4*5 - 2*7 = 6, 2*6 - 3*5 = -3. Storing x before y and z are
    // computed would spoil both.
    Vec3 a = {2, 3, 4};
    const Vec3 b = {5, 6, 7};
    vec3Cross(&a, &a, &b); // out may be an input
    EXPECT_EQ(a.x, -3.0f);
    EXPECT_EQ(a.y, 6.0f);
    EXPECT_EQ(a.z, -3.0f);
}

TEST(Vec3, NormalizeHasNoZeroGuard)
{
    Vec3 v = {3, 0, 4};
    vec3Normalize(&v, &v);
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);
    EXPECT_FLOAT_EQ(vec3Length(&v), 1.0f);

    // A zero length yields a non-finite result, so callers must rule it out first.
    const Vec3 zero = {0, 0, 0};
    Vec3 out;
    vec3Normalize(&out, &zero);
    EXPECT_FALSE(std::isfinite(out.x));
}

TEST(Vec3, TransformCoordDividesByW)
{
    // Perspective with cotangent 1 along x: (1, 0, −2) lands at x 1/2, z 1/2.
    const Mat4 m = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}};
    // Before the division z = (-2)(-2) - 3 = 1 and w = 2.
    const Vec3 v = {1, 0, -2};
    Vec3 out;
    vec3TransformCoord(&out, &v, &m);
    EXPECT_EQ(out.x, 0.5f);
    EXPECT_EQ(out.y, 0.0f);
    EXPECT_EQ(out.z, 0.5f);
}

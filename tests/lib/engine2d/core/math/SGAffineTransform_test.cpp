/*
 * Checks 2D affine transforms: inversion, concatenation, application to points and rectangles, and
 * conversion to a 4x4 matrix. A table of invertible transforms drives the general laws, while
 * small hand-computed cases pin down the order in which combined transforms act. A point maps to
 * x' = a*x + c*y + tx and y' = b*x + d*y + ty.
 */
#include "core/math/SGAffineTransform.h"

#include "core/math/Mat4.h"
#include "core/math/Vec4.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;

namespace
{

const float kPi = 3.14159265f;

// Compares field by field, so a failure names the coefficient; a tolerance of 0 demands equal
// values.
void expectTransformNear(const SGAffineTransform& actual, const SGAffineTransform& expected,
                         float tolerance)
{
    EXPECT_NEAR(actual.a, expected.a, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.c, expected.c, tolerance);
    EXPECT_NEAR(actual.d, expected.d, tolerance);
    EXPECT_NEAR(actual.tx, expected.tx, tolerance);
    EXPECT_NEAR(actual.ty, expected.ty, tolerance);
}

struct NamedTransform
{
    const char* name;
    SGAffineTransform transform;
};

// Each entry needs a nonzero a*d - b*c, or the inverse test cannot hold: the scale gives 0.5, the
// mirror -3.75 - 0.06 = -3.81. The last entry is also used by index in ToGLMatchesApplyToPoint, so
// keep the order when adding rows.
const NamedTransform kTransforms[] = {
    {"translation", {1.0f, 0.0f, 0.0f, 1.0f, 120.0f, -35.5f}},
    {"scale", {2.0f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f}},
    {"rotation and move", {0.6f, 0.8f, -0.8f, 0.6f, 10.0f, 20.0f}},
    {"shear", {1.0f, 0.0f, 0.5f, 1.0f, -3.0f, 4.0f}},
    {"mirror and scale", {-1.5f, 0.2f, 0.3f, 2.5f, 640.0f, 480.0f}},
};

} // namespace

TEST(SGAffineTransform, InverseUndoesTheTransformOnEitherSide)
{
    for (const NamedTransform& named : kTransforms)
    {
        SCOPED_TRACE(named.name);
        const SGAffineTransform inverse = invertAffineTransform(named.transform);
        // Concatenation depends on order, so the inverse has to cancel from both sides. The
        // tolerance leaves room for rounding with offsets as large as 640.
        expectTransformNear(concatAffineTransforms(named.transform, inverse),
                            identityAffineTransform, 1e-4f);
        expectTransformNear(concatAffineTransforms(inverse, named.transform),
                            identityAffineTransform, 1e-4f);
    }
    expectTransformNear(invertAffineTransform(identityAffineTransform), identityAffineTransform,
                        0.0f);
}

TEST(SGAffineTransform, ConcatWithIdentityReturnsTheOtherExactly)
{
    for (const NamedTransform& named : kTransforms)
    {
        SCOPED_TRACE(named.name);
        expectTransformNear(concatAffineTransforms(named.transform, makeIdentityAffineTransform()),
                            named.transform, 0.0f);
        expectTransformNear(concatAffineTransforms(identityAffineTransform, named.transform),
                            named.transform, 0.0f);
    }
}

TEST(SGAffineTransform, ConcatAppliesTheFirstThenTheSecond)
{
    const SGAffineTransform first = makeAffineTransform(2.0f, 0.0f, 0.0f, 2.0f, 1.0f, 0.0f);
    // In the opposite order (3, 4) would go to (-4, 8) and then to (-7, 16), so the expected point
    // tells the two orders apart.
    const SGAffineTransform second = makeAffineTransform(0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 5.0f);
    const SGPoint p(3.0f, 4.0f);
    // first: (7, 8); second turns that a quarter and moves it up: (-8, 12).
    expectPointNear(applyAffineTransformToPoint(p, concatAffineTransforms(first, second)), -8.0f,
                    12.0f, 0.0f);
}

TEST(SGAffineTransform, ApplyToPointSumsInDouble)
{
    // In float 1e8 + 1 rounds back to 1e8 and the result would be 0.
    const SGAffineTransform t = makeAffineTransform(1.0f, 0.0f, 1.0f, 1.0f, -1e8f, 0.0f);
    EXPECT_EQ(applyAffineTransformToPoint(SGPoint(1e8f, 1.0f), t).x, 1.0f);
}

TEST(SGAffineTransform, TranslateAndRotateActInTheInputSpace)
{
    const SGAffineTransform scale = makeAffineTransform(2.0f, 0.0f, 0.0f, 3.0f, 10.0f, 0.0f);
    // The move by (1, 2) happens before the scale: x = 2*1 + 10 = 12 and y = 3*2 = 6. Moving after
    // the scale would give (11, 2) instead.
    expectPointNear(applyAffineTransformToPoint(SGPoint(), translateAffineTransform(scale, 1, 2)),
                    12.0f, 6.0f, 0.0f);

    const SGAffineTransform turned = rotateAffineTransform(scale, kPi / 2.0f);
    // (1, 0) turns to (0, 1) first, then the scale and the move apply.
    expectPointNear(applyAffineTransformToPoint(SGPoint(1.0f, 0.0f), turned), 10.0f, 3.0f);
}

TEST(SGAffineTransform, ApplyToRectGivesTheBoundsOfTheCorners)
{
    // The turn sends (x, y) to (-y, x), so the corners become (0, 0), (0, 2), (-1, 0) and (-1, 2).
    // Their bounds start at (-1, 0) and are 1 wide and 2 high, with width and height swapped.
    const SGAffineTransform quarterTurn = rotateAffineTransform(identityAffineTransform, kPi / 2);
    const SGRect bounds = applyAffineTransformToRect(SGRect(0.0f, 0.0f, 2.0f, 1.0f), quarterTurn);
    EXPECT_NEAR(bounds.origin.x, -1.0f, 1e-6f);
    EXPECT_NEAR(bounds.origin.y, 0.0f, 1e-6f);
    EXPECT_NEAR(bounds.size.width, 1.0f, 1e-6f);
    EXPECT_NEAR(bounds.size.height, 2.0f, 1e-6f);
}

TEST(SGAffineTransform, SingularInverseMapsNoPointIntoARectangle)
{
    // A node scaled to zero: its inverse must not let a touch land inside it.
    const SGAffineTransform flat[] = {
        makeAffineTransform(0.0f, 0.0f, 0.0f, 0.0f, 50.0f, 50.0f),
        makeAffineTransform(0.0f, 0.0f, 0.0f, 1.0f, 50.0f, 50.0f),
        makeAffineTransform(1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f),
    };
    // Spans -1e30 to 1e30 on both axes. A mapped point can only fall outside it with a coordinate
    // that is huge, infinite or not a number, which is what the inverse of a singular transform
    // has to produce.
    const SGRect everywhere(-1e30f, -1e30f, 2e30f, 2e30f);
    for (const SGAffineTransform& t : flat)
    {
        const SGAffineTransform inverse = invertAffineTransform(t);
        for (const SGPoint& p : {SGPoint(0.0f, 0.0f), SGPoint(50.0f, 50.0f), SGPoint(2.0f, -1.0f)})
        {
            EXPECT_FALSE(everywhere.containsPoint(applyAffineTransformToPoint(p, inverse)));
        }
    }
}

TEST(SGAffineTransform, ToGLMatchesApplyToPoint)
{
    // The mirror entry has six nonzero coefficients, so a swapped or dropped one changes the
    // result.
    const SGAffineTransform t = kTransforms[4].transform;
    Mat4 m;
    m.m[14] = 99.0f; // every element is written
    affineTransformToGL(t, &m);
    EXPECT_EQ(m.m[10], 1.0f);
    EXPECT_EQ(m.m[14], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);

    Vec4 in;
    // w = 1 lets the translation take part, and z = 0 keeps the point in the plane. By hand, x =
    // -10.5 - 0.9 + 640 = 628.6 and y = 1.4 - 7.5 + 480 = 473.9.
    vec4Fill(&in, 7.0f, -3.0f, 0.0f, 1.0f);
    Vec4 out;
    vec4Transform(&out, &in, &m);
    const SGPoint expected = applyAffineTransformToPoint(SGPoint(7.0f, -3.0f), t);
    EXPECT_NEAR(out.x, expected.x, 1e-4f);
    EXPECT_NEAR(out.y, expected.y, 1e-4f);
    EXPECT_EQ(out.z, 0.0f);
    EXPECT_EQ(out.w, 1.0f);
}

/*
 * Composes, inverts and applies 2D affine transforms as pure value computations that share no
 * state. The composing functions return a new transform and leave their inputs alone. Points go
 * through the matrix directly, rectangles go through it corner by corner, and affineTransformToGL
 * spreads the six values over a 4×4 matrix. The order of composition matters, since the
 * translation of whatever runs first is also scaled and rotated by what follows.
 */
#include "core/math/SGAffineTransform.h"

#include "core/math/Mat4.h"

#include <algorithm>
#include <cmath>

namespace engine2d
{

SGAffineTransform makeAffineTransform(float a, float b, float c, float d, float tx, float ty)
{
    return SGAffineTransform{a, b, c, d, tx, ty};
}

SGAffineTransform makeIdentityAffineTransform()
{
    return identityAffineTransform;
}

SGPoint applyAffineTransformToPoint(const SGPoint& point, const SGAffineTransform& t)
{
    // Float products are exact in double; only the sums round, once, when narrowed.
    const double x = static_cast<double>(t.a) * point.x + static_cast<double>(t.c) * point.y +
                     static_cast<double>(t.tx);
    const double y = static_cast<double>(t.b) * point.x + static_cast<double>(t.d) * point.y +
                     static_cast<double>(t.ty);
    return SGPoint(static_cast<float>(x), static_cast<float>(y));
}

SGRect applyAffineTransformToRect(const SGRect& rect, const SGAffineTransform& t)
{
    const float left = rect.getMinX();
    const float right = rect.getMaxX();
    const float bottom = rect.getMinY();
    const float top = rect.getMaxY();

    // All four corners are needed: under rotation or skew any of them can become an extreme.
    const SGPoint corners[4] = {
        applyAffineTransformToPoint(SGPoint(left, bottom), t),
        applyAffineTransformToPoint(SGPoint(right, bottom), t),
        applyAffineTransformToPoint(SGPoint(left, top), t),
        applyAffineTransformToPoint(SGPoint(right, top), t),
    };
    float minX = corners[0].x;
    float maxX = corners[0].x;
    float minY = corners[0].y;
    float maxY = corners[0].y;
    for (const SGPoint& corner : corners)
    {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // With t = (0, 1, -1, 0, 0, 0), a quarter turn, the rectangle (0, 0, 2, 1) has corners (0, 0),
    // (0, 2), (-1, 0) and (-1, 2), so the bounds are (-1, 0, 1, 2).
    return SGRect(minX, minY, maxX - minX, maxY - minY);
}

SGAffineTransform translateAffineTransform(const SGAffineTransform& t, float tx, float ty)
{
    // The offset passes through t's linear part first: with a = 2 and t.tx = 10, moving by 3 gives
    // tx = 16, not 13.
    return SGAffineTransform{
        t.a, t.b, t.c, t.d, t.tx + t.a * tx + t.c * ty, t.ty + t.b * tx + t.d * ty};
}

SGAffineTransform rotateAffineTransform(const SGAffineTransform& t, float angle)
{
    // Sine and cosine in double, narrowed: the node transform's rounding depends on it.
    const float sine = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float cosine = static_cast<float>(std::cos(static_cast<double>(angle)));
    // tx and ty stay as they are because a rotation about the input origin leaves that origin in
    // place.
    return SGAffineTransform{t.a * cosine + t.c * sine,
                             t.b * cosine + t.d * sine,
                             t.c * cosine - t.a * sine,
                             t.d * cosine - t.b * sine,
                             t.tx,
                             t.ty};
}

SGAffineTransform concatAffineTransforms(const SGAffineTransform& t1, const SGAffineTransform& t2)
{
    // t1's translation goes through t2: a shift by 5 followed by a scale of 2 gives tx = 10, the
    // reverse order gives 5.
    return SGAffineTransform{
        t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
        t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
        t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

SGAffineTransform invertAffineTransform(const SGAffineTransform& t)
{
    // k is the reciprocal of the determinant, so a zero determinant makes it infinite.
    const float k = 1.0f / (t.a * t.d - t.b * t.c);
    // For a scale of 2 with tx = 10, k is 0.25, so a becomes 0.5 and tx becomes -5, which maps 10
    // back to 0.
    return SGAffineTransform{k * t.d,
                             -k * t.b,
                             -k * t.c,
                             k * t.a,
                             k * (t.c * t.ty - t.d * t.tx),
                             k * (t.b * t.tx - t.a * t.ty)};
}

void affineTransformToGL(const SGAffineTransform& t, Mat4* out)
{
    // The writes below set only six elements; the other ten keep what this call gives them.
    mat4Identity(out);
    out->m[0] = t.a;
    out->m[1] = t.b;
    out->m[4] = t.c;
    out->m[5] = t.d;
    out->m[12] = t.tx;
    out->m[13] = t.ty;
}

} // namespace engine2d

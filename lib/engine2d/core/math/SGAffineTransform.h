#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"

namespace engine2d
{

struct Mat4;

// A 2D affine transform: the point (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct SGAffineTransform
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    float tx = 0.0f;
    float ty = 0.0f;
};

inline constexpr SGAffineTransform identityAffineTransform = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

SGAffineTransform makeAffineTransform(float a, float b, float c, float d, float tx, float ty);
SGAffineTransform makeIdentityAffineTransform();

SGPoint applyAffineTransformToPoint(const SGPoint& point, const SGAffineTransform& t);
// The axis-aligned bounds of the transformed rectangle's four corners.
SGRect applyAffineTransformToRect(const SGRect& rect, const SGAffineTransform& t);

// t preceded by a translation: the translation happens in t's input space.
SGAffineTransform translateAffineTransform(const SGAffineTransform& t, float tx, float ty);
// t preceded by a rotation of angle radians.
SGAffineTransform rotateAffineTransform(const SGAffineTransform& t, float angle);
// t1 followed by t2.
SGAffineTransform concatAffineTransforms(const SGAffineTransform& t1, const SGAffineTransform& t2);
// A singular t (zero determinant) has no inverse: the result then holds non-finite values, so
// every point mapped through it comes out non-finite and lies in no rectangle.
SGAffineTransform invertAffineTransform(const SGAffineTransform& t);

// Expands t into a column-major 4×4 GL matrix with z left untouched.
void affineTransformToGL(const SGAffineTransform& t, Mat4* out);

} // namespace engine2d

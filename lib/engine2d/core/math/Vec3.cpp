/*
 * Implements 3D vector operations that write through an output pointer and return it, so calls can
 * be nested. Results mostly go through vec3Fill, whose arguments are computed by value before
 * anything is written; that is what lets out be one of the inputs.
 */
#include "core/math/Vec3.h"

#include "core/math/Mat4.h"
#include "core/math/Vec4.h"
#include "core/math/scalar_math.h"

#include <cmath>

namespace engine2d
{

Vec3* vec3Fill(Vec3* out, float x, float y, float z)
{
    out->x = x;
    out->y = y;
    out->z = z;
    return out;
}

Vec3* vec3Assign(Vec3* out, const Vec3* in)
{
    if (out != in)
    {
        *out = *in;
    }
    return out;
}

float vec3Length(const Vec3* v)
{
    return std::sqrt(squareOf(v->x) + squareOf(v->y) + squareOf(v->z));
}

Vec3* vec3Normalize(Vec3* out, const Vec3* in)
{
    const float k = 1.0f / vec3Length(in);
    return vec3Fill(out, in->x * k, in->y * k, in->z * k);
}

Vec3* vec3Cross(Vec3* out, const Vec3* a, const Vec3* b)
{
    return vec3Fill(out, a->y * b->z - b->y * a->z, b->x * a->z - b->z * a->x,
                    a->x * b->y - b->x * a->y);
}

Vec3* vec3Subtract(Vec3* out, const Vec3* a, const Vec3* b)
{
    return vec3Fill(out, a->x - b->x, a->y - b->y, a->z - b->z);
}

Vec3* vec3TransformCoord(Vec3* out, const Vec3* v, const Mat4* m)
{
    Vec4 in;
    // A w of 1 makes the matrix's translation column count in full.
    vec4Fill(&in, v->x, v->y, v->z, 1.0f);
    Vec4 t;
    vec4Transform(&t, &in, m);
    // The division gives perspective matrices their foreshortening; a resulting w of 0 yields
    // non-finite components.
    return vec3Fill(out, t.x / t.w, t.y / t.w, t.z / t.w);
}

} // namespace engine2d

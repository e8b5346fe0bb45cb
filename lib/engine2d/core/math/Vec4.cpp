/*
 * Fills 4-vectors and multiplies them by a column-major matrix.
 */
#include "core/math/Vec4.h"

#include "core/math/Mat4.h"

namespace engine2d
{

Vec4* vec4Fill(Vec4* out, float x, float y, float z, float w)
{
    out->x = x;
    out->y = y;
    out->z = z;
    out->w = w;
    return out;
}

Vec4* vec4Transform(Vec4* out, const Vec4* v, const Mat4* m)
{
    const float* e = m->m;
    // The copy keeps the input intact when out and v are the same vector; otherwise the new x
    // would leak into y, z and w.
    const Vec4 in = *v;
    out->x = in.x * e[0] + in.y * e[4] + in.z * e[8] + in.w * e[12];
    out->y = in.x * e[1] + in.y * e[5] + in.z * e[9] + in.w * e[13];
    out->z = in.x * e[2] + in.y * e[6] + in.z * e[10] + in.w * e[14];
    out->w = in.x * e[3] + in.y * e[7] + in.z * e[11] + in.w * e[15];
    return out;
}

} // namespace engine2d

#pragma once

namespace engine2d
{

struct Mat4;

// Four floats x, y, z, w: a homogeneous point or a plain 4-vector.
struct Vec4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

// Each returns out. out may be the input vector.
Vec4* vec4Fill(Vec4* out, float x, float y, float z, float w);
// out = m × v, m column-major.
Vec4* vec4Transform(Vec4* out, const Vec4* v, const Mat4* m);

} // namespace engine2d

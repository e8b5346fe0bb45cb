#pragma once

namespace engine2d
{

struct Mat4;

// Three floats x, y, z: a 3D point or direction.
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Each operation writing through out returns out; out may be one of the inputs.
Vec3* vec3Fill(Vec3* out, float x, float y, float z);
Vec3* vec3Assign(Vec3* out, const Vec3* in);
float vec3Length(const Vec3* v);
// No zero test: the zero vector gives non-finite components.
Vec3* vec3Normalize(Vec3* out, const Vec3* in);
Vec3* vec3Cross(Vec3* out, const Vec3* a, const Vec3* b);
Vec3* vec3Subtract(Vec3* out, const Vec3* a, const Vec3* b);
// Transforms (x, y, z, 1) by m and divides by the resulting w.
Vec3* vec3TransformCoord(Vec3* out, const Vec3* v, const Mat4* m);

} // namespace engine2d

#pragma once

namespace engine2d
{

struct Vec3;

// A 4×4 float matrix in column-major order: row i, column j is m[4·j + i]; a translation sits
// in m[12], m[13], m[14].
struct Mat4
{
    float m[16] = {};
};

// Each writes through out and returns it; out may be one of the input matrices.
Mat4* mat4Identity(Mat4* out);
Mat4* mat4Assign(Mat4* out, const Mat4* in);
// out = m1 × m2.
Mat4* mat4Multiply(Mat4* out, const Mat4* m1, const Mat4* m2);
// Null for a singular matrix, out then untouched.
Mat4* mat4Inverse(Mat4* out, const Mat4* m);
Mat4* mat4Translation(Mat4* out, float x, float y, float z);
// fovY in degrees. Null, out untouched, when zNear equals zFar or fovY or aspect is 0.
Mat4* mat4PerspectiveProjection(Mat4* out, float fovY, float aspect, float zNear, float zFar);
Mat4* mat4OrthographicProjection(Mat4* out, float left, float right, float bottom, float top,
                                 float nearVal, float farVal);
Mat4* mat4LookAt(Mat4* out, const Vec3* eye, const Vec3* centre, const Vec3* up);

} // namespace engine2d

#pragma once

namespace gui
{

// 4×4 float matrices in column-major order (m[12] and m[13] hold the x and y translation),
// as the camera and the script module use them. The 2D forms write only their named
// elements, so a caller starts from the identity.
void matrixIdentity(float* m);
void matrixCopy(float* out, const float* in);
// out = a × b; out may be a or b.
void matrixMultiply(float* out, const float* a, const float* b);
void matrixTranslate2D(float* m, float x, float y);
// Scales about the centre (cx, cy).
void matrixScale2D(float* m, float cx, float cy, float sx, float sy);
// Rotates about the centre (cx, cy) by degrees.
void matrixRotate2D(float* m, float cx, float cy, float degrees);
// x' = m[0]·x + m[4]·y + m[12]·w, y' = m[1]·x + m[5]·y + m[13]·w.
void matrixTransformPoint(const float* m, float x, float y, float w, float& outX, float& outY);
void matrixOrthographic(float* m, float left, float right, float bottom, float top, float nearZ,
                        float farZ);

} // namespace gui

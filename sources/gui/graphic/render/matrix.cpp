/*
 * Offers the engine's matrix functions on plain arrays of 16 floats and adds 2D transforms written
 * directly into the array. The 2D writers assign elements and do not multiply, so to combine two
 * of them, build each on its own identity and use matrixMultiply.
 */
#include "gui/graphic/render/matrix.h"

#include "core/math/Mat4.h"

#include <cmath>
#include <cstring>

namespace gui
{

namespace
{
constexpr std::size_t kMatrixBytes = 16 * sizeof(float);
} // namespace

void matrixIdentity(float* m)
{
    engine2d::Mat4 identity;
    engine2d::mat4Identity(&identity);
    std::memcpy(m, identity.m, kMatrixBytes);
}

void matrixCopy(float* out, const float* in)
{
    // memmove allows the two arrays to overlap.
    std::memmove(out, in, kMatrixBytes);
}

void matrixMultiply(float* out, const float* a, const float* b)
{
    engine2d::Mat4 left;
    engine2d::Mat4 right;
    std::memcpy(left.m, a, kMatrixBytes);
    std::memcpy(right.m, b, kMatrixBytes);
    engine2d::Mat4 product;
    engine2d::mat4Multiply(&product, &left, &right);
    std::memcpy(out, product.m, kMatrixBytes);
}

void matrixTranslate2D(float* m, float x, float y)
{
    m[12] = x;
    m[13] = y;
}

void matrixScale2D(float* m, float cx, float cy, float sx, float sy)
{
    m[0] = sx;
    // Keeps the centre fixed: cx = 10 and sx = 2 give -10, so x = 10 maps to 20 - 10 = 10.
    m[12] = cx - cx * sx;
    m[5] = sy;
    m[13] = cy - cy * sy;
}

void matrixRotate2D(float* m, float cx, float cy, float degrees)
{
    const float angle = degrees * 3.1415927f / 180.0f;
    const float sine = std::sin(angle);
    const float cosine = std::cos(angle);
    // Positive angles turn +x towards -y: 90 degrees about the origin takes (1, 0) to (0, -1).
    m[0] = cosine;
    m[4] = sine;
    m[1] = -sine;
    m[5] = cosine;
    m[12] = cx - cy * sine - cx * cosine;
    m[13] = cy + cx * sine - cy * cosine;
}

void matrixTransformPoint(const float* m, float x, float y, float w, float& outX, float& outY)
{
    // w = 1 transforms a point; w = 0 drops the translation, as a direction needs.
    outX = m[0] * x + m[4] * y + m[12] * w;
    outY = m[1] * x + m[5] * y + m[13] * w;
}

void matrixOrthographic(float* m, float left, float right, float bottom, float top, float nearZ,
                        float farZ)
{
    engine2d::Mat4 projection;
    engine2d::mat4OrthographicProjection(&projection, left, right, bottom, top, nearZ, farZ);
    std::memcpy(m, projection.m, kMatrixBytes);
}

} // namespace gui

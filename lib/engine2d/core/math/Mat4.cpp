/*
 * Builds, multiplies and inverts the 4×4 matrices used for projection and viewing. Multiplication
 * and inversion compute in a local matrix and copy it out at the end, which is what permits out to
 * alias an input. The translation and orthographic builders fill in an identity matrix, while the
 * look-at builder multiplies a rotation by a translation. Inversion and the perspective builder
 * can fail, so their result needs a null check before use.
 */
#include "core/math/Mat4.h"

#include "core/math/Vec3.h"
#include "core/math/scalar_math.h"

#include <cmath>
#include <utility>

namespace engine2d
{

namespace
{

// Each output column is a weighted sum of m1's columns, the weights taken from the matching
// column of m2, summed left to right. The loop over rows is what the compiler vectorises.
void mat4MultiplyKernel(float* out, const float* m1, const float* m2)
{
    // Element 13 (row 1, column 3), for example, is m1[1]·m2[12] + m1[5]·m2[13] + m1[9]·m2[14] +
    // m1[13]·m2[15]. The inputs are still being read while out is written, so out must not overlap
    // them here.
    for (int column = 0; column < 4; ++column)
    {
        const float* weights = m2 + 4 * column;
        for (int row = 0; row < 4; ++row)
        {
            out[4 * column + row] = m1[row] * weights[0] + m1[4 + row] * weights[1] +
                                    m1[8 + row] * weights[2] + m1[12 + row] * weights[3];
        }
    }
}

float& at(Mat4& a, int row, int column)
{
    return a.m[row + 4 * column];
}

// Gauss-Jordan elimination with full pivoting, in place. False when a pivot is exactly 0.
bool mat4GaussJordan(Mat4& a)
{
    // An entry becomes 1 once that index has held a pivot; it then rules out both the row and the
    // column.
    int pivoted[4] = {0, 0, 0, 0};
    int rowOfPass[4] = {0, 0, 0, 0};
    int columnOfPass[4] = {0, 0, 0, 0};
    int pivotRow = 0;
    int pivotColumn = 0;

    for (int pass = 0; pass < 4; ++pass)
    {
        // The last maximal element in scan order wins, hence >=.
        float big = 0.0f;
        for (int row = 0; row < 4; ++row)
        {
            if (pivoted[row] == 1)
            {
                continue;
            }
            for (int column = 0; column < 4; ++column)
            {
                if (pivoted[column] == 0 && std::fabs(at(a, row, column)) >= big)
                {
                    big = std::fabs(at(a, row, column));
                    pivotRow = row;
                    pivotColumn = column;
                }
            }
        }
        ++pivoted[pivotColumn];
        // Swapping rows brings the pivot onto the diagonal: one found at row 2, column 0 moves to
        // row 0, column 0. The swap is recorded so that it can be undone at the end.
        if (pivotRow != pivotColumn)
        {
            for (int column = 0; column < 4; ++column)
            {
                std::swap(at(a, pivotRow, column), at(a, pivotColumn, column));
            }
        }
        rowOfPass[pass] = pivotRow;
        columnOfPass[pass] = pivotColumn;

        const int c = pivotColumn;
        // The largest remaining element is 0, so no pivot is left. Only an exact 0 counts; a
        // nearly singular matrix goes on.
        if (at(a, c, c) == 0.0f)
        {
            return false;
        }
        const float inverse = 1.0f / at(a, c, c);
        // The inverse is built in the same storage. With 1 put in the pivot's place, the scaling
        // below leaves the reciprocal there: a pivot of 4 ends as 0.25.
        at(a, c, c) = 1.0f;
        for (int column = 0; column < 4; ++column)
        {
            at(a, c, column) = at(a, c, column) * inverse;
        }
        for (int row = 0; row < 4; ++row)
        {
            if (row == c)
            {
                continue;
            }
            const float factor = at(a, row, c);
            // Cleared first for the same reason: with a factor of 2 and a pivot of 4, this slot
            // ends as 0 - 0.25·2 = -0.5.
            at(a, row, c) = 0.0f;
            for (int column = 0; column < 4; ++column)
            {
                at(a, row, column) = at(a, row, column) - at(a, c, column) * factor;
            }
        }
    }
    // Row swaps of the input correspond to column swaps of its inverse, and they have to be undone
    // last to first.
    for (int pass = 3; pass >= 0; --pass)
    {
        if (rowOfPass[pass] != columnOfPass[pass])
        {
            for (int row = 0; row < 4; ++row)
            {
                std::swap(at(a, row, rowOfPass[pass]), at(a, row, columnOfPass[pass]));
            }
        }
    }
    return true;
}

} // namespace

Mat4* mat4Identity(Mat4* out)
{
    *out = Mat4();
    out->m[0] = 1.0f;
    out->m[5] = 1.0f;
    out->m[10] = 1.0f;
    out->m[15] = 1.0f;
    return out;
}

Mat4* mat4Assign(Mat4* out, const Mat4* in)
{
    if (out != in)
    {
        *out = *in;
    }
    return out;
}

Mat4* mat4Multiply(Mat4* out, const Mat4* m1, const Mat4* m2)
{
    // Through a temporary, so out may be m1 or m2.
    Mat4 product;
    mat4MultiplyKernel(product.m, m1->m, m2->m);
    *out = product;
    return out;
}

Mat4* mat4Inverse(Mat4* out, const Mat4* m)
{
    Mat4 work = *m;
    if (!mat4GaussJordan(work))
    {
        return nullptr;
    }
    *out = work;
    return out;
}

Mat4* mat4Translation(Mat4* out, float x, float y, float z)
{
    mat4Identity(out);
    out->m[12] = x;
    out->m[13] = y;
    out->m[14] = z;
    return out;
}

Mat4* mat4PerspectiveProjection(Mat4* out, float fovY, float aspect, float zNear, float zFar)
{
    const float r = degreesToRadians(fovY * 0.5f);
    const float deltaZ = zFar - zNear;
    // Sine and cotangent are taken in double and narrowed; projections depend on that rounding.
    const float s = static_cast<float>(std::sin(static_cast<double>(r)));
    // Checked before out is written and before any of these values is used as a divisor.
    if (deltaZ == 0.0f || s == 0.0f || aspect == 0.0f)
    {
        return nullptr;
    }
    const float cotangent =
        static_cast<float>(std::cos(static_cast<double>(r)) / static_cast<double>(s));

    *out = Mat4();
    out->m[0] = cotangent / aspect;
    out->m[5] = cotangent;
    // Maps depth to -1..1 after the division by w, which m[11] makes equal to -z. With zNear 1 and
    // zFar 3, m[10] is -2 and m[14] is -3: z = -1 gives -1/1 = -1, and z = -3 gives 3/3 = 1.
    out->m[10] = -(zFar + zNear) / deltaZ;
    out->m[11] = -1.0f;
    out->m[14] = -2.0f * zNear * zFar / deltaZ;
    return out;
}

Mat4* mat4OrthographicProjection(Mat4* out, float left, float right, float bottom, float top,
                                 float nearVal, float farVal)
{
    mat4Identity(out);
    // Scales each range to a width of 2, and the last column centres it. With left 0 and right
    // 480, m[12] is -1, so x = 0 lands on -1 and x = 480 on 1. The two bounds of each pair must
    // differ, since their difference is the divisor.
    out->m[0] = 2.0f / (right - left);
    out->m[5] = 2.0f / (top - bottom);
    out->m[10] = -2.0f / (farVal - nearVal);
    out->m[12] = -((right + left) / (right - left));
    out->m[13] = -((top + bottom) / (top - bottom));
    out->m[14] = -((farVal + nearVal) / (farVal - nearVal));
    return out;
}

Mat4* mat4LookAt(Mat4* out, const Vec3* eye, const Vec3* centre, const Vec3* up)
{
    Vec3 forward;
    vec3Normalize(&forward, vec3Subtract(&forward, centre, eye));
    Vec3 upUnit;
    vec3Normalize(&upUnit, up);
    Vec3 side;
    // Perpendicular to both the view direction and up, so up must not be parallel to the view
    // direction. Forward (0, 0, -1) with up (0, 1, 0) gives side (1, 0, 0).
    vec3Normalize(&side, vec3Cross(&side, &forward, &upUnit));
    Vec3 upTrue;
    vec3Cross(&upTrue, &side, &forward);
    // Normalised once more: that can still move a component by an ulp, and the matrix keeps
    // this rounding.
    vec3Normalize(&side, &side);

    Mat4 translation;
    mat4Translation(&translation, -eye->x, -eye->y, -eye->z);

    Mat4 rotation;
    // The camera's axes fill the rows, not the columns, which turns world directions into camera
    // ones. Forward is negated because the view looks along negative z.
    rotation.m[0] = side.x;
    rotation.m[4] = side.y;
    rotation.m[8] = side.z;
    rotation.m[1] = upTrue.x;
    rotation.m[5] = upTrue.y;
    rotation.m[9] = upTrue.z;
    rotation.m[2] = -forward.x;
    rotation.m[6] = -forward.y;
    rotation.m[10] = -forward.z;
    rotation.m[15] = 1.0f;
    // The translation applies first, moving the eye to the origin before the rotation turns the
    // world around it.
    return mat4Multiply(out, &rotation, &translation);
}

} // namespace engine2d

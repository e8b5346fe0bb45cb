/*
 * Checks the 4 × 4 matrix functions against values worked out by hand. Matrices are sixteen floats
 * stored column by column, so the element at a row and column has index 4 × column + row, and a
 * translation sits at 12 to 14. The functions write to an output and return its address, or return
 * null and leave the output alone when there is no result. Tests compare exactly where the
 * arithmetic allows it and otherwise with a small tolerance.
 */
#include "core/math/Mat4.h"

#include "core/math/Vec3.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;

namespace
{

// Fills by storage order, so sequence(1, 1) holds 1 to 16 down the columns. A step of 0 gives a
// constant matrix, used below as a filling that shows whether a function wrote anything.
Mat4 sequence(float first, float step)
{
    Mat4 m;
    for (int i = 0; i < 16; ++i)
    {
        m.m[i] = first + step * static_cast<float>(i);
    }
    return m;
}

Mat4 scaleMatrix(float x, float y, float z)
{
    Mat4 m = identityMatrix();
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

} // namespace

TEST(Mat4, MultiplyIsColumnMajor)
{
    // Columns of 1..16 times columns of 16..1, worked out by hand.
    const Mat4 a = sequence(1.0f, 1.0f);
    const Mat4 b = sequence(16.0f, -1.0f);
    // The first element is row 0 of a, (1, 5, 9, 13), times column 0 of b, (16, 15, 14, 13): 16 +
    // 75 + 126 + 169 = 386. Such small whole numbers are exact in a float, hence the tolerance of
    // 0.
    const Mat4 expected = {
        {386, 444, 502, 560, 274, 316, 358, 400, 162, 188, 214, 240, 50, 60, 70, 80}};
    Mat4 product;
    expectMatrixNear(*mat4Multiply(&product, &a, &b), expected, 0.0f);

    // translate × scale scales first; scale × translate scales the translation too.
    const Mat4 t = translationMatrix(1, 2, 3);
    const Mat4 s = scaleMatrix(2, 3, 4);
    expectMatrixNear(*mat4Multiply(&product, &t, &s),
                     {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}}, 0.0f);
    expectMatrixNear(*mat4Multiply(&product, &s, &t),
                     {{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 2, 6, 12, 1}}, 0.0f);
}

TEST(Mat4, MultiplyAllowsOutToBeEitherInput)
{
    const Mat4 a = sequence(0.5f, 0.25f);
    const Mat4 b = sequence(-3.0f, 0.5f);
    Mat4 separate;
    mat4Multiply(&separate, &a, &b);

    // Writing straight into the output would overwrite elements that later sums still need. Each
    // overlap is compared with a product that had its own output, and since the sums are the same,
    // the match must be exact.
    Mat4 left = a;
    mat4Multiply(&left, &left, &b);
    expectMatrixNear(left, separate, 0.0f);
    Mat4 right = b;
    mat4Multiply(&right, &a, &right);
    expectMatrixNear(right, separate, 0.0f);
    Mat4 both = a;
    Mat4 square;
    mat4Multiply(&square, &a, &a);
    mat4Multiply(&both, &both, &both);
    expectMatrixNear(both, square, 0.0f);
}

TEST(Mat4, InverseOfInvertibleMatrices)
{
    Mat4 inverse;
    const Mat4 t = translationMatrix(1, 2, 3);
    ASSERT_NE(mat4Inverse(&inverse, &t), nullptr);
    expectMatrixNear(inverse, translationMatrix(-1, -2, -3), 0.0f);

    // Zeros on the diagonal need the pivot search: a permutation inverts to its transpose.
    const Mat4 permutation = {{0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}};
    // The one at index 2, column 0 and row 2, moves to index 8, column 2 and row 0.
    const Mat4 transposed = {{0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0}};
    ASSERT_EQ(mat4Inverse(&inverse, &permutation), &inverse);
    expectMatrixNear(inverse, transposed, 0.0f);

    const Mat4 general = {{2, 1, 0, 0, -1, 3, 0.5f, 0, 0, 4, 1, 2, 5, -2, 1, 1}};
    ASSERT_NE(mat4Inverse(&inverse, &general), nullptr);
    Mat4 product;
    // The inverse is tested from both sides, with a tolerance for the rounding of the elimination.
    expectMatrixNear(*mat4Multiply(&product, &general, &inverse), identityMatrix(), 1e-5f);
    expectMatrixNear(*mat4Multiply(&product, &inverse, &general), identityMatrix(), 1e-5f);
}

TEST(Mat4, InverseOfSingularMatricesIsNull)
{
    Mat4 zeroRow = sequence(1.0f, 1.0f);
    for (int column = 0; column < 4; ++column)
    {
        // Clears row 2 through indices 2, 6, 10 and 14, which leaves no pivot for it.
        zeroRow.m[4 * column + 2] = 0.0f;
    }
    const Mat4 repeatedColumns = sequence(1.0f, 0.0f);
    for (const Mat4& singular : {zeroRow, repeatedColumns, Mat4()})
    {
        Mat4 out = sequence(42.0f, 0.0f);
        EXPECT_EQ(mat4Inverse(&out, &singular), nullptr);
        expectMatrixNear(out, sequence(42.0f, 0.0f), 0.0f); // untouched
    }
}

TEST(Mat4, PerspectiveProjection)
{
    // 90 degrees through the short constant: r = 45 × 0.017453 = 0.785385, whose cotangent
    // is 1.0000263 rather than 1.
    Mat4 m = sequence(42.0f, 0.0f);
    ASSERT_EQ(mat4PerspectiveProjection(&m, 90.0f, 2.0f, 1.0f, 3.0f), &m);
    // With near 1 and far 3, the depth terms are -(3 + 1) / (3 - 1) = -2 and -2 × 3 × 1 / (3 - 1)
    // = -3. The aspect of 2 halves the x scale only.
    const Mat4 expected = {
        {1.00002635f / 2.0f, 0, 0, 0, 0, 1.00002635f, 0, 0, 0, 0, -2.0f, -1.0f, 0, 0, -3.0f, 0}};
    expectMatrixNear(m, expected, 1.5e-7f);

    struct Case
    {
        const char* name;
        float fovY, aspect, zNear, zFar;
    };
    // Each case would divide by zero: by the depth range, by the sine of the half angle or by the
    // aspect.
    const Case nullCases[] = {
        {"near equals far", 60.0f, 1.5f, 10.0f, 10.0f},
        {"no field of view", 0.0f, 1.5f, 0.1f, 100.0f},
        {"aspect 0", 60.0f, 0.0f, 0.1f, 100.0f},
    };
    for (const Case& c : nullCases)
    {
        SCOPED_TRACE(c.name);
        Mat4 out = sequence(42.0f, 0.0f);
        EXPECT_EQ(mat4PerspectiveProjection(&out, c.fovY, c.aspect, c.zNear, c.zFar), nullptr);
        expectMatrixNear(out, sequence(42.0f, 0.0f), 0.0f);
    }
}

TEST(Mat4, OrthographicProjection)
{
    Mat4 m = sequence(42.0f, 0.0f);
    ASSERT_EQ(mat4OrthographicProjection(&m, 0.0f, 480.0f, 0.0f, 320.0f, -1024.0f, 1024.0f), &m);
    // The depth range is 2048, so z is scaled by -2 / 2048 = -1 / 1024. Its offset is 0 because
    // the range is centred, while x and y start at 0 and are shifted by -1.
    const Mat4 expected = {{2.0f / 480.0f, 0, 0, 0, 0, 2.0f / 320.0f, 0, 0, 0, 0, -1.0f / 1024.0f,
                            0, -1.0f, -1.0f, 0, 1.0f}};
    expectMatrixNear(m, expected, 0.0f);

    // Corners of the box land on the corners of the unit cube.
    Vec3 corner = {480.0f, 0.0f, 1024.0f};
    vec3TransformCoord(&corner, &corner, &m);
    // x becomes 480 × 2 / 480 - 1 = 1, y is 0 - 1 = -1, and the positive z of 1024 turns into -1
    // because the projection flips depth.
    EXPECT_EQ(corner.x, 1.0f);
    EXPECT_EQ(corner.y, -1.0f);
    EXPECT_EQ(corner.z, -1.0f);
}

TEST(Mat4, LookAt)
{
    const Vec3 up = {0.0f, 1.0f, 0.0f};
    Mat4 m;
    const Vec3 eye = {0.0f, 0.0f, 1.0f};
    const Vec3 origin = {0.0f, 0.0f, 0.0f};
    ASSERT_EQ(mat4LookAt(&m, &eye, &origin, &up), &m);
    expectMatrixNear(m, translationMatrix(0, 0, -1), 0.0f);

    // Looking along +x from (5, 0, 0): the view's x axis is world +z, its z axis world −x.
    const Vec3 eyeOnX = {5.0f, 0.0f, 0.0f};
    const Vec3 ahead = {6.0f, 0.0f, 0.0f};
    mat4LookAt(&m, &eyeOnX, &ahead, &up);
    // The 5 at index 14 is the eye's distance from the origin along the view's z axis, with its
    // sign turned: -(-1 × 5).
    expectMatrixNear(m, {{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 5, 1}}, 0.0f);

    // The centre always lands straight ahead, its distance away.
    const Vec3 eyeAnywhere = {3.0f, -2.0f, 7.0f};
    const Vec3 centre = {1.0f, 4.0f, -2.0f};
    mat4LookAt(&m, &eyeAnywhere, &centre, &up);
    Vec3 seen;
    vec3TransformCoord(&seen, &centre, &m);
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-5f);
    // From eye to centre is (-2, 6, -9), whose length is the root of 121, so the point lands at z
    // = -11; the view looks down its negative z axis.
    EXPECT_NEAR(seen.z, -std::sqrt(4.0f + 36.0f + 81.0f), 1e-5f);
}

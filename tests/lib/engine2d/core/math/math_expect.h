/*
 * Gives the math tests tolerant comparisons for points and matrices, plus builders that return an
 * identity or translation matrix by value, so that a test can name its expected matrix in a single
 * expression. Passing a tolerance of 0 turns a comparison into a check for equal values.
 */
#pragma once

#include "core/math/Mat4.h"
#include "core/math/SGPoint.h"

#include <gtest/gtest.h>

// Comparisons shared by the math tests; each failure names the element that differs.

inline void expectPointNear(const engine2d::SGPoint& actual, float x, float y,
                            float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, x, tolerance);
    EXPECT_NEAR(actual.y, y, tolerance);
}

inline void expectMatrixNear(const engine2d::Mat4& actual, const engine2d::Mat4& expected,
                             float tolerance = 1e-6f)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

inline engine2d::Mat4 identityMatrix()
{
    engine2d::Mat4 identity;
    engine2d::mat4Identity(&identity);
    return identity;
}

inline engine2d::Mat4 translationMatrix(float x, float y, float z)
{
    engine2d::Mat4 translation;
    engine2d::mat4Translation(&translation, x, y, z);
    return translation;
}

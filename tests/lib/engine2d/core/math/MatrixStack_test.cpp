/*
 * Checks a growable stack of matrices through create, push, pop and release. Translations whose x
 * is a serial number serve as markers, so a lost or misplaced matrix shows up in one element.
 * After each successful push, top is the address of the newest entry inside storage, and it is
 * null while the stack is empty.
 */
#include "core/math/MatrixStack.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

using namespace engine2d;

TEST(MatrixStack, GrowsRightAfterThePushThatFillsIt)
{
    MatrixStack stack;
    ASSERT_TRUE(matrixStackCreate(&stack));
    EXPECT_EQ(stack.capacity, 30);
    EXPECT_EQ(stack.itemCount, 0);
    EXPECT_EQ(stack.top, nullptr);

    // Growth happens inside the push that uses the last slot: push 30 already leaves capacity at
    // 80, and push 130 leaves it at 180.
    for (int pushes = 1; pushes <= 130; ++pushes)
    {
        const Mat4 marked = translationMatrix(static_cast<float>(pushes), 0.0f, 0.0f);
        ASSERT_TRUE(matrixStackPushCopy(&stack, &marked));
        ASSERT_EQ(stack.top, stack.storage + pushes - 1);
        // 30, then 50 more each time the stack fills.
        const int expected = pushes < 30 ? 30 : pushes < 80 ? 80 : pushes < 130 ? 130 : 180;
        ASSERT_EQ(stack.capacity, expected) << "after " << pushes << " pushes";
    }
    EXPECT_EQ(stack.capacity, 180);
    // Reads through the current storage after three growths; m[12] is the x translation, so entry
    // i must hold i + 1.
    for (int i = 0; i < 130; ++i)
    {
        EXPECT_EQ(stack.storage[i].m[12], static_cast<float>(i + 1)) << "matrix " << i;
    }
    matrixStackRelease(&stack);
    EXPECT_EQ(stack.storage, nullptr);
    EXPECT_EQ(stack.capacity, 0);
}

TEST(MatrixStack, PushingItsOwnTopSurvivesTheMove)
{
    MatrixStack stack;
    ASSERT_TRUE(matrixStackCreate(&stack));
    const Mat4 marked = translationMatrix(7.0f, 8.0f, 9.0f);
    matrixStackPushCopy(&stack, &marked);
    // The source pointer lies in the stack's own storage. Together with the first push this makes
    // 100, which crosses the growths at 30 and 80.
    for (int i = 1; i < 100; ++i)
    {
        ASSERT_TRUE(matrixStackPushCopy(&stack, stack.top));
    }
    expectMatrixNear(*stack.top, marked, 0.0f);
    matrixStackRelease(&stack);
}

TEST(MatrixStack, PopStopsAtEmpty)
{
    MatrixStack stack;
    ASSERT_TRUE(matrixStackCreate(&stack));
    const Mat4 first = translationMatrix(1, 0, 0);
    const Mat4 second = translationMatrix(2, 0, 0);
    matrixStackPushCopy(&stack, &first);
    matrixStackPushCopy(&stack, &second);

    EXPECT_TRUE(matrixStackPopTop(&stack));
    expectMatrixNear(*stack.top, first, 0.0f);
    EXPECT_TRUE(matrixStackPopTop(&stack));
    EXPECT_EQ(stack.top, nullptr);
    EXPECT_FALSE(matrixStackPopTop(&stack));
    EXPECT_EQ(stack.itemCount, 0);
    matrixStackRelease(&stack);
}

TEST(MatrixStack, PushOntoAReleasedRecordAllocates)
{
    // matrixStackCreate is skipped on purpose, so the first block has the growth step of 50 and
    // not the initial 30.
    MatrixStack stack;
    const Mat4 identity = identityMatrix();
    ASSERT_TRUE(matrixStackPushCopy(&stack, &identity));
    EXPECT_EQ(stack.itemCount, 1);
    EXPECT_EQ(stack.capacity, 50);
    expectMatrixNear(*stack.top, identity, 0.0f);
    matrixStackRelease(&stack);
}

/*
 * Checks the shared set of matrix stacks, one each for model-view, projection and texture, that is
 * reached through free functions and a current mode. The stacks are set up on first use, each with
 * an identity matrix at its base, and changes go to the top of the current stack. Reading by mode
 * does not depend on which stack is current. Since this state outlives a single test, the fixture
 * frees it around each one.
 */
#include "core/math/matrix_stacks.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

using namespace engine2d;

namespace
{

// Frees the stacks before as well as after a test, so that neither leftovers from other code nor a
// failed test can affect the next one.
class MatrixStacks : public testing::Test
{
protected:
    void SetUp() override
    {
        matrixStackFreeAll();
    }
    void TearDown() override
    {
        matrixStackFreeAll();
    }

    static Mat4 top(unsigned int mode)
    {
        // The odd starting value makes a read that writes nothing visible, since it matches no
        // expected matrix. Reading also sets up the stacks if they do not exist yet.
        Mat4 out = translationMatrix(-42.0f, -42.0f, -42.0f);
        matrixStackGet(mode, &out);
        return out;
    }
};

} // namespace

TEST_F(MatrixStacks, FirstPushSetsUpThreeStacksWithAnIdentityBase)
{
    EXPECT_EQ(matrixStackCurrent(), nullptr);
    matrixStackPush();
    const MatrixStack* current = matrixStackCurrent();
    ASSERT_NE(current, nullptr);
    // The identity base plus the copy made by the push; the other two stacks hold just their base.
    EXPECT_EQ(current->itemCount, 2);
    expectMatrixNear(top(kMatrixModeModelView), identityMatrix(), 0.0f);

    for (unsigned int mode : {kMatrixModeProjection, kMatrixModeTexture})
    {
        matrixStackSetMode(mode);
        EXPECT_NE(matrixStackCurrent(), current);
        EXPECT_EQ(matrixStackCurrent()->itemCount, 1);
        expectMatrixNear(top(mode), identityMatrix(), 0.0f);
    }
}

TEST_F(MatrixStacks, PushMultiplyPopRestoresTheMatrixBelow)
{
    const Mat4 parent = translationMatrix(10, 20, 0);
    // No push comes first: the multiply itself sets up the stacks and acts on the identity base.
    matrixStackMultiply(&parent);
    matrixStackPush();
    const Mat4 child = translationMatrix(1, 2, 3);
    matrixStackMultiply(&child);
    // The child is combined with the copied parent: 10 + 1, 20 + 2, 0 + 3.
    expectMatrixNear(top(kMatrixModeModelView), translationMatrix(11, 22, 3), 0.0f);

    matrixStackPop();
    expectMatrixNear(top(kMatrixModeModelView), parent, 0.0f);
    matrixStackLoadIdentity();
    expectMatrixNear(top(kMatrixModeModelView), identityMatrix(), 0.0f);

    matrixStackTranslate(1, 0, 0);
    matrixStackTranslate(0, 5, 0);
    expectMatrixNear(top(kMatrixModeModelView), translationMatrix(1, 5, 0), 0.0f);
}

TEST_F(MatrixStacks, ModesKeepTheirOwnStacks)
{
    // Set-up makes model-view current, so selecting a mode has to set up the stacks first;
    // otherwise the choice would be lost at the multiply that follows.
    matrixStackSetMode(kMatrixModeProjection);
    const Mat4 projection = translationMatrix(0, 0, -5);
    matrixStackMultiply(&projection);
    matrixStackSetMode(kMatrixModeModelView);
    const Mat4 view = translationMatrix(3, 0, 0);
    matrixStackMultiply(&view);

    expectMatrixNear(top(kMatrixModeProjection), projection, 0.0f);
    expectMatrixNear(top(kMatrixModeModelView), view, 0.0f);
    expectMatrixNear(top(kMatrixModeTexture), identityMatrix(), 0.0f);
}

TEST_F(MatrixStacks, UnknownModesChangeNothing)
{
    matrixStackSetMode(kMatrixModeTexture);
    const MatrixStack* texture = matrixStackCurrent();
    matrixStackSetMode(0x1703);
    EXPECT_EQ(matrixStackCurrent(), texture);

    // An unknown mode must leave the caller's matrix as it was, so the marker has to survive.
    Mat4 out = translationMatrix(-42.0f, -42.0f, -42.0f);
    matrixStackGet(0x1703, &out);
    expectMatrixNear(out, translationMatrix(-42.0f, -42.0f, -42.0f), 0.0f);
}

TEST_F(MatrixStacks, PopOnTheLastEntryKeepsTheBase)
{
    matrixStackPop(); // before set-up: nothing to pop
    EXPECT_EQ(matrixStackCurrent(), nullptr);

    matrixStackPush();
    matrixStackPop();
    // The base entry is never removed, because later multiplies and pushes need a top to work on.
    matrixStackPop(); // one pop too many
    ASSERT_NE(matrixStackCurrent(), nullptr);
    EXPECT_EQ(matrixStackCurrent()->itemCount, 1);

    // The base is still a working top.
    const Mat4 moved = translationMatrix(4, 0, 0);
    matrixStackMultiply(&moved);
    expectMatrixNear(top(kMatrixModeModelView), moved, 0.0f);
    matrixStackPush();
    EXPECT_EQ(matrixStackCurrent()->itemCount, 2);
}

TEST_F(MatrixStacks, TwentyNinePushesGrowTheStackAndKeepEveryMatrix)
{
    // Each push copies the top before the move by 1, so entry i ends up with x = i. Base plus 29
    // pushes makes 30 entries, which fills the first block and grows it to 80 at once.
    for (int i = 1; i <= 29; ++i)
    {
        matrixStackPush();
        matrixStackTranslate(1, 0, 0);
    }
    EXPECT_EQ(matrixStackCurrent()->itemCount, 30);
    EXPECT_EQ(matrixStackCurrent()->capacity, 80);
    // The pass with i = 0 reads the base; the pop after it has nothing to remove.
    for (int i = 29; i >= 0; --i)
    {
        EXPECT_EQ(top(kMatrixModeModelView).m[12], static_cast<float>(i));
        matrixStackPop();
    }
}

TEST_F(MatrixStacks, FreeAllStartsAfresh)
{
    const Mat4 moved = translationMatrix(4, 0, 0);
    matrixStackSetMode(kMatrixModeProjection);
    matrixStackMultiply(&moved);
    matrixStackFreeAll();
    EXPECT_EQ(matrixStackCurrent(), nullptr);

    expectMatrixNear(top(kMatrixModeProjection), identityMatrix(), 0.0f);
    // Taken before model-view is selected. If the pointer stays the same afterwards, the fresh
    // set-up had already made model-view current and forgotten the earlier projection mode.
    const MatrixStack* current = matrixStackCurrent();
    matrixStackSetMode(kMatrixModeModelView);
    EXPECT_EQ(matrixStackCurrent(), current); // model-view is current after set-up
}

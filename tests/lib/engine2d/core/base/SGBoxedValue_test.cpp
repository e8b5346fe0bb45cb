/*
 * Checks that boxed values return what was put in, that create enters an integer in a pool, and
 * that copy() gives null.
 */
#include "core/base/SGBool.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

using namespace engine2d;

class SGBoxedValueTest : public engine2d::test::BaseTest
{
};

TEST_F(SGBoxedValueTest, HoldValuesAndCannotBeCopied)
{
    SGInteger* integer = SGInteger::create(-5);
    EXPECT_EQ(integer->getValue(), -5);
    EXPECT_EQ(integer->getAutoreleaseCount(), 1u);
    EXPECT_TRUE(SGBool::create(true)->getValue());
    EXPECT_EQ(SGFloat::create(0.5f)->getValue(), 0.5f);
    EXPECT_EQ(SGDouble::create(1e300)->getValue(), 1e300);

    EXPECT_EQ(integer->copy(), nullptr);
    EXPECT_EQ(SGDouble::create(1.0)->copy(), nullptr);
    // Equality goes by object, not value: two integers that both hold -5 still differ.
    EXPECT_FALSE(integer->isEqual(SGInteger::create(-5)));
}

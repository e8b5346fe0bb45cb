/*
 * Follows the count, capacity and order of a C-style pointer array through inserting, removing and
 * freeing. The array stores addresses of local ints, so equality means the same pointer, not the
 * same number.
 */
#include "core/base/value_array.h"

#include <gtest/gtest.h>

using namespace engine2d;

TEST(sgValueArray, KeepsAFreeSlotAfterEveryInsertion)
{
    int values[4] = {};
    sgValueArray* array = sgValueArrayNew(0);
    // A requested capacity of 0 is raised to 1, which gives the doubling something to start from.
    EXPECT_EQ(array->capacity, 1u);

    sgValueArrayAppendValue(array, &values[0]); // full: doubles to 2
    EXPECT_EQ(array->capacity, 2u);
    sgValueArrayInsertValueAtIndex(array, &values[1], 0); // one slot left before: doubles first
    EXPECT_EQ(array->capacity, 4u);
    // Two of four slots are taken, so one stays free after this insertion and nothing grows.
    sgValueArrayInsertValueAtIndex(array, &values[2], 1);
    EXPECT_EQ(array->capacity, 4u);
    ASSERT_EQ(array->count, 3u);
    EXPECT_EQ(array->values[0], &values[1]);
    EXPECT_EQ(array->values[1], &values[2]);
    EXPECT_EQ(array->values[2], &values[0]);

    sgValueArrayRemoveValue(array, &values[2]);
    sgValueArrayRemoveValue(array, &values[3]); // absent: nothing
    ASSERT_EQ(array->count, 2u);
    EXPECT_EQ(array->values[1], &values[0]);
    EXPECT_TRUE(sgValueArrayContainsValue(array, &values[1]));
    EXPECT_FALSE(sgValueArrayContainsValue(array, &values[2]));

    sgValueArrayRemoveAllValues(array);
    EXPECT_EQ(array->count, 0u);
    sgValueArrayFree(array);
    sgValueArrayFree(nullptr);
}

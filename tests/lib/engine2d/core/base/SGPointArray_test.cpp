/*
 * Drives one point array through a chain of edits, then checks reversing and copying. flatten
 * turns the points into a plain x, y, x, y list, so a whole array is compared in one expectation.
 * The edits build on each other: an expectation holds only if every call before it did what it
 * should, including the calls that must do nothing.
 */
#include "core/base/SGPointArray.h"

#include "lib/engine2d/core/base/base_test_support.h"

#include <gtest/gtest.h>

using namespace engine2d;

namespace
{

class SGPointArrayTest : public engine2d::test::BaseTest
{
};

std::vector<float> flatten(const SGPointArray* array)
{
    std::vector<float> values;
    for (const SGPoint& point : array->getPoints())
    {
        values.push_back(point.x);
        values.push_back(point.y);
    }
    return values;
}

} // namespace

TEST_F(SGPointArrayTest, EditsInOrderAndIgnoresBadIndexes)
{
    SGPointArray* array = SGPointArray::create(0);
    array->add(SGPoint(1, 1));
    array->add(SGPoint(3, 3));
    array->insert(SGPoint(2, 2), 1);
    // Three points are held here, so index 4 lies past the end and the insert is dropped.
    array->insert(SGPoint(9, 9), 4);
    EXPECT_EQ(flatten(array), (std::vector<float>{1, 1, 2, 2, 3, 3}));

    array->replace(SGPoint(5, 5), 2);
    // Index 3 equals the count and is refused; after remove(0) leaves two points, index 2 is
    // refused likewise.
    array->replace(SGPoint(7, 7), 3);
    array->remove(0);
    array->remove(2);
    EXPECT_EQ(flatten(array), (std::vector<float>{2, 2, 5, 5}));

    // Past the end reads the last point; an empty array reads the zero point.
    EXPECT_TRUE(array->get(99).equals(SGPoint(5, 5)));
    array->removeAll();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_TRUE(array->get(0).equals(SGPoint()));
    EXPECT_TRUE(array->fetchPoints().empty());
}

TEST_F(SGPointArrayTest, ReversesAndCopies)
{
    SGPointArray* array = SGPointArray::create(3);
    array->add(SGPoint(1.5f, 2.5f));
    array->add(SGPoint(3.25f, 4.75f));
    array->add(SGPoint(6, 7));

    SGPointArray* reversed = array->reverse();
    EXPECT_EQ(flatten(reversed), (std::vector<float>{6, 7, 3.25f, 4.75f, 1.5f, 2.5f}));
    EXPECT_EQ(reversed->getAutoreleaseCount(), 1u);

    array->reverseInline();
    EXPECT_EQ(flatten(array), flatten(reversed));

    auto* copy = static_cast<SGPointArray*>(array->copy());
    EXPECT_EQ(flatten(copy), flatten(array));
    // A reversed array is autoreleased, but a copy belongs to the caller and needs the release
    // below.
    EXPECT_EQ(copy->getAutoreleaseCount(), 0u);
    copy->release();

    const std::vector<SGPoint> points = array->fetchPoints();
    EXPECT_TRUE(points[2].equals(SGPoint(1.5f, 2.5f)));
}

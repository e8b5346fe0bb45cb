/*
 * Checks rectangles given as origin x, origin y, width and height: point containment, overlap,
 * union and edge queries. Borders count as part of a rectangle throughout, both for points and for
 * rectangles that merely touch.
 */
#include "core/math/SGRect.h"

#include <gtest/gtest.h>

#include <cfloat>

using engine2d::SGPoint;
using engine2d::SGRect;

TEST(SGRect, ContainsPointIncludesTheEdges)
{
    const SGRect rect(0.0f, 0.0f, 10.0f, 20.0f);
    struct Case
    {
        SGPoint point;
        bool inside;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, true},     {{10.0f, 20.0f}, true},   {{10.0f, 5.0f}, true},
        {{5.0f, 20.0f}, true},    {{10.001f, 5.0f}, false}, {{5.0f, -0.001f}, false},
        {{-0.001f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rect.containsPoint(c.point), c.inside);
    }
}

TEST(SGRect, RectanglesThatTouchIntersect)
{
    const SGRect rect(0.0f, 0.0f, 10.0f, 20.0f);
    struct Case
    {
        const char* name;
        SGRect other;
        bool intersects;
    };
    // The y axis points up, so "below" means smaller y: that case covers -2 to -0.5 and misses the
    // bottom edge by 0.5.
    const Case cases[] = {
        {"shares the right edge", {10.0f, 0.0f, 5.0f, 5.0f}, true},
        {"shares the top-right corner", {10.0f, 20.0f, 1.0f, 1.0f}, true},
        {"inside", {2.0f, 2.0f, 1.0f, 1.0f}, true},
        {"encloses", {-5.0f, -5.0f, 50.0f, 50.0f}, true},
        {"right of it", {10.5f, 0.0f, 1.0f, 1.0f}, false},
        {"below it", {0.0f, -2.0f, 1.0f, 1.5f}, false},
        {"above it", {0.0f, 20.5f, 1.0f, 1.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rect.intersectsRect(c.other), c.intersects);
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.intersectsRect(rect), c.intersects);
    }
}

TEST(SGRect, EncloseRectGrowsToHoldBoth)
{
    SGRect rect(0.0f, 0.0f, 10.0f, 10.0f);
    // The union runs from -5 to 10 in x and from 0 to 15 in y, so both sides become 15.
    rect.encloseRect(SGRect(-5.0f, 5.0f, 10.0f, 10.0f));
    EXPECT_TRUE(rect.equals(SGRect(-5.0f, 0.0f, 15.0f, 15.0f)));

    // A rectangle that already lies inside must leave the bounds unchanged.
    rect.encloseRect(SGRect(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(rect.equals(SGRect(-5.0f, 0.0f, 15.0f, 15.0f)));
}

TEST(SGRect, EdgesAndMiddles)
{
    const SGRect rect(-2.0f, 3.0f, 5.0f, 7.0f);
    EXPECT_EQ(rect.getMinX(), -2.0f);
    EXPECT_EQ(rect.getMidX(), 0.5f);
    EXPECT_EQ(rect.getMaxX(), 3.0f);
    EXPECT_EQ(rect.getMinY(), 3.0f);
    EXPECT_EQ(rect.getMidY(), 6.5f);
    EXPECT_EQ(rect.getMaxY(), 10.0f);
    // Floats between 4 and 8 lie 4 * FLT_EPSILON apart, so the height really differs, by two
    // steps.
    EXPECT_FALSE(rect.equals(SGRect(-2.0f, 3.0f, 5.0f, 7.0f + 8.0f * FLT_EPSILON)));
}

/*
 * Checks how stored positions, sizes and scales become final values, given a type number, the
 * container's size and a resolution scale. Results are compared exactly, so the truncation of
 * percentages counts. Positions and sizes number their types separately: 1 measures from the
 * top-left for a position but means percent for a size.
 */
#include "extension/sgb/format/relative_layout.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>

using engine2d::SGPoint;
using engine2d::SGSize;
namespace sgb = engine2d::extension::sgb;

namespace
{

const SGSize kContainer(480.0f, 320.0f);

} // namespace

// Corner types subtract from the container: 320 - 20 = 300 from the top, 480 - 10 = 470 from the
// right. Of 480, 33.3 percent is 159.84, cut to 159; of 320, -10.5 percent is -33.6, cut to -33
// where rounding down would give -34. An unknown type yields the origin.
TEST(SgbRelativeLayout, ResolvesPositionsAgainstTheContainer)
{
    struct Case { const char* name; SGPoint stored; uint32_t type; float scale; SGPoint result; };
    const Case cases[] = {
        {"from bottom-left", {10, 20}, 0, 1, {10, 20}},
        {"from top-left", {10, 20}, 1, 1, {10, 300}},
        {"from top-right", {10, 20}, 2, 1, {470, 300}},
        {"from bottom-right", {10, 20}, 3, 1, {470, 20}},
        {"percent", {50, 25}, 4, 1, {240, 80}},
        {"percent truncates", {33.3f, 0}, 4, 1, {159, 0}},
        {"negative percent truncates toward zero", {-10.5f, -10.5f}, 4, 1, {-50, -33}},
        {"resolution scale", {10, 20}, 5, 2, {20, 40}},
        {"unknown type", {10, 20}, 9, 2, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const SGPoint result = sgb::resolvePosition(c.stored, c.type, kContainer, c.scale);
        EXPECT_EQ(result.x, c.result.x);
        EXPECT_EQ(result.y, c.result.y);
    }
}

TEST(SgbRelativeLayout, ResolvesSizesAgainstTheContainer)
{
    struct Case { const char* name; SGSize stored; uint32_t type; SGSize result; bool logs; };
    const Case cases[] = {
        {"absolute", {50, 30}, 0, {50, 30}, false},
        {"percent", {50, 50}, 1, {240, 160}, false},
        {"container minus the value", {100, 30}, 2, {380, 290}, false},
        {"horizontal percent", {50, 30}, 3, {240, 30}, false},
        {"vertical percent", {50, 30}, 4, {50, 96}, false},
        {"resolution scale", {10, 20}, 5, {15, 30}, false},
        {"unknown type keeps the stored size", {10, 20}, 7, {10, 20}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        // Each case gets a scale of 1.5, yet only type 5 applies it: 10 x 20 becomes 15 x 30.
        const SGSize result = sgb::resolveSize(c.stored, c.type, kContainer, 1.5f);
        EXPECT_EQ(result.width, c.result.width);
        EXPECT_EQ(result.height, c.result.height);
        EXPECT_EQ(log.contains("Unknown SGB type."), c.logs);
    }
    // -10.5 percent of 100 is -10.5, truncated toward zero.
    EXPECT_EQ(sgb::resolveSize({-10.5f, 0}, 1, {100, 100}, 1).width, -10.0f);
}

// Type 1 multiplies, as in 0.5 * 2 = 1; types 0 and 3 return the stored value.
TEST(SgbRelativeLayout, ScalesOnlyScaleTypeOne)
{
    EXPECT_EQ(sgb::resolveScale(0.5f, 1, 2.0f), 1.0f);
    EXPECT_EQ(sgb::resolveScale(2.0f, 1, 2.0f), 4.0f);
    EXPECT_EQ(sgb::resolveScale(0.5f, 0, 2.0f), 0.5f);
    EXPECT_EQ(sgb::resolveScale(2.0f, 3, 2.0f), 2.0f);
}

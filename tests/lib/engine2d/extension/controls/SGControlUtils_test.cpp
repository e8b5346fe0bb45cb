/*
 * Checks the colour conversions and the rectangle union with tables of known results. Hue is in
 * degrees, while the other colour parts run from 0 to 1.
 */
#include "extension/controls/SGControlUtils.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

TEST(ControlUtils, ConvertsBetweenRgbAndHsv)
{
    struct Case
    {
        const char* name;
        RGBA rgb;
        HSV hsv;
    };
    const Case cases[] = {
        {"red", {1, 0, 0, 1}, {0, 1, 1}},
        {"green", {0, 1, 0, 1}, {120, 1, 1}},
        {"blue", {0, 0, 1, 1}, {240, 1, 1}},
        {"magenta", {1, 0, 1, 1}, {300, 1, 1}},
        // A grey has no hue: 0 keeps NaN away from the knobs, and it comes back the same grey.
        {"grey", {0.5, 0.5, 0.5, 1}, {0, 0, 0.5}},
        {"white", {1, 1, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The computed colour, not the one in the table, is converted back, so each case also
        // proves the round trip.
        const HSV hsv = SGControlUtils::HSVfromRGB(c.rgb);
        EXPECT_DOUBLE_EQ(hsv.h, c.hsv.h);
        EXPECT_DOUBLE_EQ(hsv.s, c.hsv.s);
        EXPECT_DOUBLE_EQ(hsv.v, c.hsv.v);
        const RGBA rgb = SGControlUtils::RGBfromHSV(hsv);
        EXPECT_DOUBLE_EQ(rgb.r, c.rgb.r);
        EXPECT_DOUBLE_EQ(rgb.g, c.rgb.g);
        EXPECT_DOUBLE_EQ(rgb.b, c.rgb.b);
        EXPECT_DOUBLE_EQ(rgb.a, 1);
    }

    // Black stands apart from the table because its hue is the marker -1, unlike the 0 of the
    // other greys. Converting it back must still give black.
    const HSV black = SGControlUtils::HSVfromRGB({0, 0, 0, 1});
    EXPECT_DOUBLE_EQ(black.h, -1);
    EXPECT_DOUBLE_EQ(SGControlUtils::RGBfromHSV(black).r, 0);
    EXPECT_DOUBLE_EQ(SGControlUtils::RGBfromHSV({360, 1, 1}).r, 1); // 360 is red again
}

TEST(ControlUtils, RgbFromHsvAcrossTheSectors)
{
    struct Case
    {
        const char* name;
        HSV hsv;
        RGBA rgb;
    };
    // Between two sector edges one channel moves linearly. For dark violet the largest channel is
    // the value, 0.5, and the smallest is 0.5 × (1 − 0.5) = 0.25; hue 270 is halfway from 240 to
    // 300, so red is halfway between them, at 0.375.
    const Case cases[] = {
        {"orange", {30, 1, 1}, {1, 0.5, 0, 1}},
        {"yellow", {60, 1, 1}, {1, 1, 0, 1}},
        {"cyan", {180, 1, 1}, {0, 1, 1, 1}},
        {"dark violet", {270, 0.5, 0.5}, {0.375, 0.25, 0.5, 1}},
        {"rose", {330, 1, 1}, {1, 0, 0.5, 1}},
        // Saturation 0 is the grey of the value whatever the hue, so a picked hue on a grey
        // keeps the grey instead of turning black.
        {"white at hue 120", {120, 0, 1}, {1, 1, 1, 1}},
        {"grey at hue 0", {0, 0, 0.25}, {0.25, 0.25, 0.25, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RGBA rgb = SGControlUtils::RGBfromHSV(c.hsv);
        EXPECT_DOUBLE_EQ(rgb.r, c.rgb.r);
        EXPECT_DOUBLE_EQ(rgb.g, c.rgb.g);
        EXPECT_DOUBLE_EQ(rgb.b, c.rgb.b);
        EXPECT_DOUBLE_EQ(rgb.a, 1);
    }
}

TEST(ControlUtils, RectUnionCoversBoth)
{
    // The right and top edges are the larger ones, 20 + 10 = 30 and 5 + 10 = 15, and the origin
    // stays at 0, 0.
    const SGRect box = SGControlUtils::SGRectUnion(SGRect(0, 0, 10, 10), SGRect(20, 5, 10, 10));
    EXPECT_TRUE(box.equals(SGRect(0, 0, 30, 15)));
}

} // namespace

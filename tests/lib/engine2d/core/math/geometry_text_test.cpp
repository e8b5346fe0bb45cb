#include "core/math/geometry_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;

TEST(GeometryText, PointAndSizeForms)
{
    struct Case
    {
        const char* text;
        float x;
        float y;
    };
    const Case cases[] = {
        {"{3.5,-2}", 3.5f, -2.0f},
        {"pos{1,2}tail", 1.0f, 2.0f},  // text around the braces is ignored
        {"{1,2}}", 1.0f, 2.0f},        // so is anything after the first "}"
        {"{ 1 , 2 }", 1.0f, 2.0f},     // leading blanks skipped, trailing ones end the number
        {"{1e2,0x10}", 100.0f, 16.0f}, // numbers as the C library reads them
        {"{a,b}", 0.0f, 0.0f},         // accepted, but neither part holds a number
        {"{1,2,3}", 0.0f, 0.0f},
        {"{1,}", 0.0f, 0.0f},
        {"{,1}", 0.0f, 0.0f},
        {"{}", 0.0f, 0.0f},
        {"{{1,2}}", 0.0f, 0.0f},
        {"}1,2{", 0.0f, 0.0f},
        {"{1,2", 0.0f, 0.0f},
        {"1,2", 0.0f, 0.0f},
        {"", 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SGPoint point = SGPointFromString(c.text);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
        const SGSize size = SGSizeFromString(c.text);
        EXPECT_EQ(size.width, c.x);
        EXPECT_EQ(size.height, c.y);
    }
    EXPECT_TRUE(SGPointFromString(nullptr).equals(kSGPointZero));
    EXPECT_TRUE(SGSizeFromString(nullptr).equals(kSGSizeZero));
}

TEST(GeometryText, RectForm)
{
    struct Case
    {
        const char* text;
        SGRect rect;
    };
    const Case cases[] = {
        {"{{0,1},{20,30}}", {0.0f, 1.0f, 20.0f, 30.0f}},
        {"frame = { { -1.5 , 2 } , { 3 , 4 } };", {-1.5f, 2.0f, 3.0f, 4.0f}},
        {"{{1,2},{3,4},{5,6}}", {1.0f, 2.0f, 3.0f, 4.0f}}, // the size takes the first pair
        {"{{a,2},{3,4}}", {0.0f, 2.0f, 3.0f, 4.0f}},
        {"{{0,1},{20,30}", {}}, // the third "}" is missing
        {"{{0,1}{20,30}}", {}}, // no "," between the pairs
        {"{{0,1},{20}}", {}},
        {"{{0,1,2},{20,30}}", {}},
        {"{0,1},{20,30}}", {}},   // the origin has no braces of its own
        {"}}}{{1,2},{3,4}}", {}}, // the third "}" comes before the "{"
        {"{{}}}", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SGRect rect = SGRectFromString(c.text);
        EXPECT_EQ(rect.origin.x, c.rect.origin.x);
        EXPECT_EQ(rect.origin.y, c.rect.origin.y);
        EXPECT_EQ(rect.size.width, c.rect.size.width);
        EXPECT_EQ(rect.size.height, c.rect.size.height);
    }
    EXPECT_TRUE(SGRectFromString(nullptr).equals(kSGRectZero));
}

TEST(GeometryText, SplitBracedPairKeepsThePartsAsWritten)
{
    std::vector<std::string> parts;
    ASSERT_TRUE(splitBracedPair("x{ 1, 2 }", parts));
    EXPECT_EQ(parts, (std::vector<std::string>{" 1", " 2 "}));

    parts = {"stale"};
    EXPECT_FALSE(splitBracedPair("{1,2,3}", parts));
    EXPECT_TRUE(parts.empty());
    parts = {"stale"};
    EXPECT_FALSE(splitBracedPair(nullptr, parts));
    EXPECT_TRUE(parts.empty());
}

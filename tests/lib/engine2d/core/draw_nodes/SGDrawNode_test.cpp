/*
 * Checks SGDrawNode from two sides: the vertices it builds and the pixels they become. Three tests
 * read the vertex count or buffer straight after the draw calls, with no frame drawn; the last
 * adds the node to the scene, draws a frame and samples the window. Draw calls on one node add to
 * the same buffer until clear() empties it.
 */
#include "core/draw_nodes/SGDrawNode.h"

#include "lib/engine2d/core/draw_nodes/drawn_scene.h"

#include <gtest/gtest.h>

using namespace engine2d;
using namespace engine2d_test;

namespace
{

constexpr sgColor4F kNone = {0, 0, 0, 0};

TEST_F(SpriteSceneTest, DrawNodeVertexCounts)
{
    const SGPoint triangle[] = {{10, 10}, {30, 10}, {20, 30}};
    const SGPoint pair[] = {{10, 10}, {30, 10}};
    struct Case
    {
        const char* name;
        std::function<void(SGDrawNode*)> draw;
        int vertices;
    };
    // The polygon counts fit 3 * (n - 2) fill vertices plus 6 per edge: 3 + 18 = 21 for the
    // triangle, 0 + 12 = 12 for two points. Below two points nothing is added.
    const Case cases[] = {
        {"dot", [](SGDrawNode* n) { n->drawDot({5, 5}, 2, kRedF); }, 6},
        {"zero-length segment", [](SGDrawNode* n) { n->drawSegment({5, 5}, {5, 5}, 2, kRedF); },
         18},
        {"triangle", [&](SGDrawNode* n) { n->drawPolygon(triangle, 3, kRedF, 1, kGreenF); }, 21},
        {"two points: edges only", [&](SGDrawNode* n) { n->drawPolygon(pair, 2, kRedF, 1, kGreenF); },
         12},
        {"one point adds nothing", [&](SGDrawNode* n) { n->drawPolygon(pair, 1, kRedF, 1, kGreenF); },
         0},
        {"no points adds nothing", [](SGDrawNode* n) { n->drawPolygon(nullptr, 0, kRedF, 1, kGreenF); },
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGDrawNode* node = SGDrawNode::create();
        ASSERT_NE(node, nullptr);
        c.draw(node);
        EXPECT_EQ(node->getVertexCount(), c.vertices);
    }
}

TEST_F(SpriteSceneTest, DrawNodeBorderWithoutAlphaIsAFillColouredRim)
{
    const SGPoint square[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    SGDrawNode* node = SGDrawNode::create();
    node->drawPolygon(square, 4, kRedF, 5, kNone);
    // Ends the test if the count is off, because vertex 8 is read next. Two fill triangles and
    // four edges give 6 + 24 = 30.
    ASSERT_EQ(node->getVertexCount(), 30);
    // The edges after the two fill triangles take the fill colour and lie half a unit off the
    // corners along their bisectors.
    const sgColoredVertex2D& rim = node->getVertices()[6 + 2];
    EXPECT_EQ(rim.color, (sgColor4B{255, 0, 0, 255}));
    // Corner (30, 10) has moved inwards to (29.5, 10.5), although the border width passed is 5.
    EXPECT_FLOAT_EQ(rim.x, 29.5f);
    EXPECT_FLOAT_EQ(rim.y, 10.5f);
}

TEST_F(SpriteSceneTest, DrawNodeGrowsItsBufferAndClears)
{
    SGDrawNode* node = SGDrawNode::create();
    for (int i = 0; i < 200; ++i)
    {
        node->drawSegment({0, 0}, {float(i), 10}, 1, kRedF);
    }
    // 18 vertices for each of the 200 segments.
    EXPECT_EQ(node->getVertexCount(), 3600);
    // The first segment's first corner survived the reallocations.
    EXPECT_FLOAT_EQ(node->getVertices()[0].x, 1.0f);
    // Segment 0 ends at (0, 10) with radius 1, which puts this corner at (0 + 1, 10 + 1).
    EXPECT_FLOAT_EQ(node->getVertices()[0].y, 11.0f);
    node->clear();
    EXPECT_EQ(node->getVertexCount(), 0);
}

TEST_F(SpriteSceneTest, DrawNodeDrawsDotsSegmentsAndBorderedPolygons)
{
    SGDrawNode* node = SGDrawNode::create();
    node->drawDot({20, 20}, 10, kRedF);
    node->drawSegment({50, 20}, {110, 20}, 4, kGreenF);
    const SGPoint square[] = {{40, 60}, {100, 60}, {100, 120}, {40, 120}};
    node->drawPolygon(square, 4, kRedF, 4, kGreenF);
    scene->addChild(node);
    drawFrame();

    EXPECT_TRUE(pixelNear(20, 20, kRed8));
    // 8 off the centre on both axes is about 11.3 away, beyond the radius of 10.
    EXPECT_TRUE(pixelNear(28, 12, kBlack8)); // the square's corner is outside the disc
    EXPECT_TRUE(pixelNear(80, 20, kGreen8));
    EXPECT_TRUE(pixelNear(80, 26, kBlack8));
    EXPECT_TRUE(pixelNear(112, 20, kGreen8)); // round cap beyond the end point
    EXPECT_TRUE(pixelNear(70, 90, kRed8));
    EXPECT_TRUE(pixelNear(70, 61, kGreen8)); // border inside the edge
    EXPECT_TRUE(pixelNear(70, 58, kGreen8)); // and outside it
    EXPECT_TRUE(pixelNear(70, 54, kBlack8));
}

} // namespace

#include "core/math/polyline_strip.h"

#include "lib/engine2d/core/math/math_expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine2d;

namespace
{

SGPoint vertex(const std::vector<float>& vertices, size_t index)
{
    return SGPoint(vertices[2 * index], vertices[2 * index + 1]);
}

} // namespace

TEST(PolylineStrip, StraightLineGivesAnUntwistedBandOfTheStrokeWidth)
{
    const SGPoint points[] = {{0, 0}, {10, 0}, {20, 0}};
    std::vector<float> vertices(12, -99.0f);
    vertexLineToPolygon(points, 2.0f, vertices.data(), 0, 3);

    // The middle pair comes out the other way round and is swapped back: every pair lies on
    // the same sides, so the strip never folds over itself.
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        expectPointNear(vertex(vertices, 2 * i), 10.0f * i, -1.0f);
        expectPointNear(vertex(vertices, 2 * i + 1), 10.0f * i, 1.0f);
    }
}

TEST(PolylineStrip, CornersKeepTheirVerticesApartByTheStroke)
{
    // A right angle, a sharp turn and a nearly straight one.
    const SGPoint points[] = {{0, 0}, {10, 0}, {10, 10}, {12, 2}, {14.7f, -7.6f}};
    std::vector<float> vertices(20, -99.0f);
    vertexLineToPolygon(points, 4.0f, vertices.data(), 0, 5);

    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const SGPoint plus = vertex(vertices, 2 * i);
        const SGPoint minus = vertex(vertices, 2 * i + 1);
        // The pair straddles its point symmetrically, half the stroke on each side.
        expectPointNear((plus + minus) / 2.0f, points[i].x, points[i].y, 1e-5f);
        EXPECT_NEAR(plus.getDistance(points[i]), 2.0f, 1e-5f);
    }
    // The right angle at (10, 0) puts its vertices on the bisector: one inside the corner,
    // one outside.
    for (size_t index : {size_t(2), size_t(3)})
    {
        const SGPoint offset = vertex(vertices, index) - points[1];
        EXPECT_NEAR(std::fabs(offset.x), std::sqrt(2.0f), 1e-5f);
        EXPECT_NEAR(offset.dot(SGPoint(1, 1)), 0.0f, 1e-5f);
    }
}

TEST(PolylineStrip, SpikeTipStaysAcrossTheLine)
{
    // The two neighbours of the tip coincide; the normalised directions to them have a dot
    // product just above 1 in float.
    const SGPoint points[] = {{0, 0}, {1, 4}, {0, 0}};
    std::vector<float> vertices(12, -99.0f);
    vertexLineToPolygon(points, 2.0f, vertices.data(), 0, 3);
    for (size_t index : {size_t(2), size_t(3)})
    {
        const SGPoint offset = vertex(vertices, index) - points[1];
        EXPECT_NEAR(offset.getLength(), 1.0f, 1e-6f);
        EXPECT_NEAR(offset.dot(SGPoint(1, 4)), 0.0f, 1e-5f);
    }
}

TEST(PolylineStrip, OffsetFillsOnlyTheNewPointsAndRechecksThePairBefore)
{
    const SGPoint points[] = {{0, 0}, {10, 0}, {10, 10}};
    std::vector<float> vertices(12, -99.0f);
    vertexLineToPolygon(points, 2.0f, vertices.data(), 0, 2);
    EXPECT_EQ(vertices[8], -99.0f);

    vertexLineToPolygon(points, 2.0f, vertices.data(), 2, 1);
    // The pair at the corner keeps what it got as the last point; a full pass would have
    // put it on the corner's bisector.
    expectPointNear(vertex(vertices, 0), 0.0f, -1.0f);
    expectPointNear(vertex(vertices, 2), 10.0f, -1.0f);
    expectPointNear(vertex(vertices, 3), 10.0f, 1.0f);
    // The first vertex of each pair stays on the right of the path.
    expectPointNear(vertex(vertices, 4), 11.0f, 10.0f);
    expectPointNear(vertex(vertices, 5), 9.0f, 10.0f);

    std::vector<float> untouched(4, -99.0f);
    vertexLineToPolygon(points, 2.0f, untouched.data(), 0, 1);
    EXPECT_EQ(untouched, std::vector<float>(4, -99.0f));
}

TEST(PolylineStrip, VertexLineIntersectGivesTheFractionAlongAB)
{
    struct Case
    {
        const char* name;
        float coords[8];
        bool meets;
        float t;
    };
    const Case cases[] = {
        {"halfway", {0, 0, 2, 0, 1, -1, 1, 1}, true, 0.5f},
        {"beyond B", {0, 0, 2, 0, 4, -1, 4, 3}, true, 2.0f},
        {"tilted AB", {1, 1, 3, 3, 1, 3, 3, 1}, true, 0.5f},
        {"parallel", {0, 0, 2, 0, 0, 1, 2, 1}, false, 7.0f},
        {"A equals B", {1, 1, 1, 1, 0, 0, 2, 2}, false, 7.0f},
        {"C equals D", {0, 0, 2, 0, 1, 1, 1, 1}, false, 7.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        float t = 7.0f;
        const float* p = c.coords;
        EXPECT_EQ(vertexLineIntersect(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], &t), c.meets);
        EXPECT_NEAR(t, c.t, 1e-6f);
    }
}

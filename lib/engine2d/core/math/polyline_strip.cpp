#include "core/math/polyline_strip.h"

#include "core/math/point_math.h"

#include <cmath>

namespace engine2d
{

namespace
{

constexpr float kSharpAngle = 1.2217305f;    // 70 degrees
constexpr float kStraightAngle = 2.9670596f; // 170 degrees

// The direction, before scaling by the half width, in which a point's two vertices leave it.
SGPoint strokeDirection(const SGPoint* points, unsigned int index, unsigned int total)
{
    const SGPoint& p1 = points[index];
    if (index == 0)
    {
        return sgpNormalize(p1 - points[1]).getPerp();
    }
    if (index == total - 1)
    {
        return sgpNormalize(points[total - 2] - p1).getPerp();
    }
    const SGPoint& p0 = points[index - 1];
    const SGPoint& p2 = points[index + 1];
    const SGPoint toNext = sgpNormalize(p2 - p1);
    const SGPoint toPrevious = sgpNormalize(p0 - p1);
    // Clamped: unit vectors in float can have a dot product just past ±1, where acos is NaN.
    const float angle = std::acos(clampf(toNext.dot(toPrevious), -1.0f, 1.0f));
    const SGPoint bisector = (toNext + toPrevious) / 2.0f;
    if (angle < kSharpAngle)
    {
        return sgpNormalize(bisector).getPerp();
    }
    if (angle < kStraightAngle)
    {
        return sgpNormalize(bisector);
    }
    return sgpNormalize(p2 - p0).getPerp();
}

SGPoint vertexAt(const float* vertices, unsigned int index)
{
    return SGPoint(vertices[2 * index], vertices[2 * index + 1]);
}

void setVertex(float* vertices, unsigned int index, const SGPoint& point)
{
    vertices[2 * index] = point.x;
    vertices[2 * index + 1] = point.y;
}

} // namespace

void vertexLineToPolygon(const SGPoint* points, float stroke, float* vertices, unsigned int offset,
                         unsigned int count)
{
    const unsigned int total = offset + count;
    if (total < 2)
    {
        return;
    }
    const float halfStroke = stroke * 0.5f;
    for (unsigned int i = offset; i < total; ++i)
    {
        const SGPoint perp = strokeDirection(points, i, total) * halfStroke;
        setVertex(vertices, 2 * i, points[i] + perp);
        setVertex(vertices, 2 * i + 1, points[i] - perp);
    }

    // Where the edges joining two consecutive pairs cross outside the pair, the strip would
    // twist: swap the later pair.
    for (unsigned int i = offset == 0 ? 0 : offset - 1; i + 1 < total; ++i)
    {
        const SGPoint q1 = vertexAt(vertices, 2 * i);
        const SGPoint q2 = vertexAt(vertices, 2 * i + 1);
        const SGPoint q3 = vertexAt(vertices, 2 * i + 2);
        const SGPoint q4 = vertexAt(vertices, 2 * i + 3);
        float t = 0.0f;
        const bool crosses =
            vertexLineIntersect(q1.x, q1.y, q4.x, q4.y, q2.x, q2.y, q3.x, q3.y, &t);
        if (!crosses || t < 0.0f || t > 1.0f)
        {
            setVertex(vertices, 2 * i + 2, q4);
            setVertex(vertices, 2 * i + 3, q3);
        }
    }
}

bool vertexLineIntersect(float ax, float ay, float bx, float by, float cx, float cy, float dx,
                         float dy, float* t)
{
    if ((ax == bx && ay == by) || (cx == dx && cy == dy))
    {
        return false;
    }
    // Move A to the origin, then rotate B onto the positive x axis.
    bx -= ax;
    by -= ay;
    cx -= ax;
    cy -= ay;
    dx -= ax;
    dy -= ay;
    const float distanceAB = std::sqrt(bx * bx + by * by);
    const float cosine = bx / distanceAB;
    const float sine = by / distanceAB;

    const float rotatedCx = cx * cosine + cy * sine;
    const float rotatedCy = cy * cosine - cx * sine;
    const float rotatedDx = dx * cosine + dy * sine;
    const float rotatedDy = dy * cosine - dx * sine;
    if (rotatedCy == rotatedDy)
    {
        return false;
    }
    *t = (rotatedDx + (rotatedCx - rotatedDx) * rotatedDy / (rotatedDy - rotatedCy)) / distanceAB;
    return true;
}

} // namespace engine2d

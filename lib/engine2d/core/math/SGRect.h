#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

namespace engine2d
{

// An axis-aligned rectangle: origin at its minimum corner and a size. A plain value.
class SGRect
{
public:
    SGPoint origin;
    SGSize size;

    constexpr SGRect() = default;
    constexpr SGRect(float x, float y, float width, float height)
        : origin(x, y), size(width, height)
    {
    }

    void setRect(float x, float y, float width, float height);

    float getMinX() const;
    float getMaxX() const;
    float getMidX() const;
    float getMinY() const;
    float getMaxY() const;
    float getMidY() const;

    // True when all four values differ by less than FLT_EPSILON.
    bool equals(const SGRect& rect) const;
    // The edges belong to the rectangle.
    bool containsPoint(const SGPoint& point) const;
    // Rectangles that only touch along an edge or at a corner intersect.
    bool intersectsRect(const SGRect& rect) const;
    // Grows this rectangle to the smallest one that holds both.
    void encloseRect(const SGRect& rect);
};

inline constexpr SGRect kSGRectZero;

} // namespace engine2d

/*
 * Derives edges and centres from an origin and a size, and builds the rectangle tests and the
 * union on those edges. Edges are computed on each call rather than stored, so changing origin or
 * size directly needs no update step. The minimum edge is simply the origin, so the code relies on
 * sizes that are not negative.
 */
#include "core/math/SGRect.h"

#include <algorithm>

namespace engine2d
{

namespace
{

// Summed in double and narrowed once, which pins the rounding.
float middle(float start, float length)
{
    return static_cast<float>(static_cast<double>(start) + static_cast<double>(length) * 0.5);
}

} // namespace

void SGRect::setRect(float x, float y, float width, float height)
{
    origin.setPoint(x, y);
    size.setSize(width, height);
}

float SGRect::getMinX() const
{
    return origin.x;
}

float SGRect::getMaxX() const
{
    return origin.x + size.width;
}

float SGRect::getMidX() const
{
    return middle(origin.x, size.width);
}

float SGRect::getMinY() const
{
    return origin.y;
}

float SGRect::getMaxY() const
{
    return origin.y + size.height;
}

float SGRect::getMidY() const
{
    return middle(origin.y, size.height);
}

bool SGRect::equals(const SGRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

bool SGRect::containsPoint(const SGPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
           point.y <= getMaxY();
}

bool SGRect::intersectsRect(const SGRect& rect) const
{
    // Two rectangles are apart exactly when one ends before the other begins on some axis; the
    // strict comparisons let touching edges count as an intersection.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() ||
             getMaxY() < rect.getMinY() || rect.getMaxY() < getMinY());
}

void SGRect::encloseRect(const SGRect& rect)
{
    // All four edges are read before setRect overwrites the origin and size they come from.
    const float minX = std::min(getMinX(), rect.getMinX());
    const float minY = std::min(getMinY(), rect.getMinY());
    const float maxX = std::max(getMaxX(), rect.getMaxX());
    const float maxY = std::max(getMaxY(), rect.getMaxY());
    // (0, 0, 2, 2) enclosing (3, 1, 1, 4) becomes (0, 0, 4, 5).
    setRect(minX, minY, maxX - minX, maxY - minY);
}

} // namespace engine2d

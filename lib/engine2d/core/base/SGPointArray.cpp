/*
 * Keeps points by value in a vector inside a reference-counted object. Indexed writes check the
 * index first, then log and return without touching the vector if it is bad. create and reverse
 * give autoreleased arrays, while copyInto gives one the caller must release.
 */
#include "core/base/SGPointArray.h"

#include "core/log/SGLog.h"

#include <algorithm>
#include <utility>

namespace engine2d
{

SGPointArray* SGPointArray::create(unsigned int capacity)
{
    auto* array = new SGPointArray();
    array->autorelease();
    return array;
}

void SGPointArray::add(const SGPoint& point)
{
    m_points.push_back(point);
}

void SGPointArray::insert(const SGPoint& point, unsigned int index)
{
    // An index equal to the count is allowed and appends: with 3 points, 3 inserts at the end and
    // 4 is refused.
    if (index > m_points.size())
    {
        SGLogError("SGPointArray::insert: index %u is past the count %zu", index,
                    m_points.size());
        return;
    }
    m_points.insert(m_points.begin() + index, point);
}

void SGPointArray::replace(const SGPoint& point, unsigned int index)
{
    if (index >= m_points.size())
    {
        SGLogError("SGPointArray::replace: index %u is out of range (count %zu)", index,
                    m_points.size());
        return;
    }
    m_points[index] = point;
}

SGPoint SGPointArray::get(unsigned int index) const
{
    // Must come before the clamp below, since size() - 1 would wrap around on an empty vector.
    if (m_points.empty())
    {
        SGLogError("SGPointArray::get: the array is empty");
        return SGPoint();
    }
    // With 3 points, index 7 becomes min(7, 2) = 2, the last point.
    return m_points[std::min<size_t>(index, m_points.size() - 1)];
}

void SGPointArray::remove(unsigned int index)
{
    if (index >= m_points.size())
    {
        SGLogError("SGPointArray::remove: index %u is out of range (count %zu)", index,
                    m_points.size());
        return;
    }
    m_points.erase(m_points.begin() + index);
}

void SGPointArray::removeAll()
{
    m_points.clear();
}

unsigned int SGPointArray::count() const
{
    return static_cast<unsigned int>(m_points.size());
}

SGPointArray* SGPointArray::reverse() const
{
    SGPointArray* reversed = create(count());
    reversed->setPoints(std::vector<SGPoint>(m_points.rbegin(), m_points.rend()));
    return reversed;
}

void SGPointArray::reverseInline()
{
    std::reverse(m_points.begin(), m_points.end());
}

std::vector<SGPoint> SGPointArray::fetchPoints() const
{
    return m_points;
}

const std::vector<SGPoint>& SGPointArray::getPoints() const
{
    return m_points;
}

void SGPointArray::setPoints(std::vector<SGPoint> points)
{
    // The parameter is already the array's own copy, so moving it avoids a second one.
    m_points = std::move(points);
}

SGObject* SGPointArray::copyInto(SGCopyTarget* target)
{
    auto* copy = new SGPointArray();
    copy->setPoints(m_points);
    return copy;
}

} // namespace engine2d

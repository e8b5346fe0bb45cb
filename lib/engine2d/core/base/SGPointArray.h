#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

#include <vector>

namespace engine2d
{

// An ordered list of points, the control points of spline actions. Indexes come from scripts,
// so every indexed operation checks them: a bad index does nothing (or reads the nearest
// point) and logs.
class SGPointArray : public SGObject
{
public:
    // Autoreleased; the capacity is only a hint.
    static SGPointArray* create(unsigned int capacity);

    void add(const SGPoint& point);
    // Inserts before index; an index past the end does nothing.
    void insert(const SGPoint& point, unsigned int index);
    // Overwrites the point at index; an index past the end does nothing.
    void replace(const SGPoint& point, unsigned int index);
    // The point at index, or the last point for an index past the end; the zero point when
    // the array is empty.
    SGPoint get(unsigned int index) const;
    void remove(unsigned int index);
    void removeAll();
    unsigned int count() const;

    // A new autoreleased array with the points in reverse order.
    SGPointArray* reverse() const;
    void reverseInline();

    // A copy of the points.
    std::vector<SGPoint> fetchPoints() const;

    const std::vector<SGPoint>& getPoints() const;
    void setPoints(std::vector<SGPoint> points);

    // A new array with the same points, owned by the caller; the target is ignored.
    SGObject* copyInto(SGCopyTarget* target) override;

private:
    std::vector<SGPoint> m_points;
};

} // namespace engine2d

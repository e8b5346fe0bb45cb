/*
 * Implements float vector arithmetic, comparisons and angle operations on a point, each returning
 * a new value except setPoint, which overwrites the point. The longer operations are built from
 * the short ones: distances subtract and then measure, and angles and rotations rest on dot, cross
 * and the complex product in rotate. Angles are in radians.
 */
#include "core/math/SGPoint.h"

#include "core/math/SGSize.h"

#include <cfloat>
#include <cmath>

namespace engine2d
{

SGPoint::SGPoint(const SGSize& size) : x(size.width), y(size.height)
{
}

void SGPoint::setPoint(float xValue, float yValue)
{
    x = xValue;
    y = yValue;
}

SGPoint SGPoint::operator+(const SGPoint& other) const
{
    return SGPoint(x + other.x, y + other.y);
}

SGPoint SGPoint::operator-(const SGPoint& other) const
{
    return SGPoint(x - other.x, y - other.y);
}

SGPoint SGPoint::operator-() const
{
    return SGPoint(-x, -y);
}

SGPoint SGPoint::operator*(float factor) const
{
    return SGPoint(x * factor, y * factor);
}

SGPoint SGPoint::operator/(float divisor) const
{
    return SGPoint(x / divisor, y / divisor);
}

bool SGPoint::equals(const SGPoint& other) const
{
    // The tolerance is absolute. From magnitude 1 upwards neighbouring floats are at least
    // FLT_EPSILON apart, so there only identical coordinates pass.
    return std::fabs(x - other.x) < FLT_EPSILON && std::fabs(y - other.y) < FLT_EPSILON;
}

bool SGPoint::fuzzyEquals(const SGPoint& other, float variance) const
{
    return x - variance <= other.x && other.x <= x + variance && y - variance <= other.y &&
           other.y <= y + variance;
}

float SGPoint::getLength() const
{
    return std::sqrt(x * x + y * y);
}

float SGPoint::getLengthSq() const
{
    return dot(*this);
}

float SGPoint::getDistance(const SGPoint& other) const
{
    return (*this - other).getLength();
}

float SGPoint::getDistanceSq(const SGPoint& other) const
{
    return (*this - other).getLengthSq();
}

float SGPoint::dot(const SGPoint& other) const
{
    return x * other.x + y * other.y;
}

float SGPoint::cross(const SGPoint& other) const
{
    return x * other.y - y * other.x;
}

SGPoint SGPoint::getPerp() const
{
    return SGPoint(-y, x);
}

SGPoint SGPoint::getRPerp() const
{
    return SGPoint(y, -x);
}

SGPoint SGPoint::project(const SGPoint& other) const
{
    // Projecting (3, 4) onto (2, 0) scales it by 6 / 4 = 1.5 and gives (3, 0). A zero other
    // divides 0 by 0 and gives NaN.
    return other * (dot(other) / other.dot(other));
}

SGPoint SGPoint::rotate(const SGPoint& other) const
{
    return SGPoint(x * other.x - y * other.y, x * other.y + y * other.x);
}

SGPoint SGPoint::unrotate(const SGPoint& other) const
{
    // Multiplies by the conjugate of other, which turns back what rotate turned. Lengths still
    // multiply, so rotate followed by unrotate restores the vector only if other has length 1.
    return SGPoint(x * other.x + y * other.y, y * other.x - x * other.y);
}

SGPoint SGPoint::normalize() const
{
    const float length = getLength();
    // Vectors so small that their squares underflow to 0 also end up here.
    if (length == 0.0f)
    {
        return SGPoint(1.0f, 0.0f);
    }
    return *this / length;
}

SGPoint SGPoint::lerp(const SGPoint& other, float alpha) const
{
    // alpha is not clamped: values outside 0 to 1 extrapolate along the line.
    return *this * (1.0f - alpha) + other * alpha;
}

float SGPoint::getAngle() const
{
    return std::atan2(y, x);
}

float SGPoint::getAngle(const SGPoint& other) const
{
    const SGPoint from = normalize();
    const SGPoint to = other.normalize();
    // The sign comes from cross: from (1, 0) to (0, 1) is +π/2, the reverse is -π/2. A zero vector
    // counts as (1, 0) because of normalize.
    const float angle = std::atan2(from.cross(to), from.dot(to));
    return std::fabs(angle) < FLT_EPSILON ? 0.0f : angle;
}

SGPoint SGPoint::rotateByAngle(const SGPoint& pivot, float angle) const
{
    // Rotate the offset first, then add the pivot: this order fixes how the sums round.
    return pivot + (*this - pivot).rotate(forAngle(angle));
}

SGPoint SGPoint::forAngle(float angle)
{
    return SGPoint(std::cos(angle), std::sin(angle));
}

} // namespace engine2d

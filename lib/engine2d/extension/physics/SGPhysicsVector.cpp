/*
 * Plain float vector arithmetic for scripts, with no checks on its input: NaN and infinity simply
 * carry through. Angles are measured counter-clockwise from the x axis, except in rotation(),
 * which flips the sign.
 */
#include "extension/physics/SGPhysicsVector.h"

#include "extension/physics/physics_units.h"

#include <cmath>

namespace engine2d
{

SGPhysicsVector* SGPhysicsVector::create(float x, float y)
{
    SGPhysicsVector* vector = new SGPhysicsVector(x, y);
    vector->autorelease();
    return vector;
}

SGPhysicsVector* SGPhysicsVector::create(const SGPoint& point)
{
    return create(point.x, point.y);
}

SGPhysicsVector* SGPhysicsVector::createForAngle(float radians)
{
    return create(std::cos(radians), std::sin(radians));
}

SGPhysicsVector* SGPhysicsVector::createForRotation(float degrees)
{
    return createForAngle(degrees * kPhysicsRadiansPerDegree);
}

// Exact comparison without tolerance, so results that differ only by rounding are unequal.
bool SGPhysicsVector::equal(float x, float y) const
{
    return m_x == x && m_y == y;
}

void SGPhysicsVector::add(float x, float y)
{
    m_x += x;
    m_y += y;
}

void SGPhysicsVector::sub(float x, float y)
{
    m_x -= x;
    m_y -= y;
}

void SGPhysicsVector::negate()
{
    m_x = -m_x;
    m_y = -m_y;
}

void SGPhysicsVector::multi(float factor)
{
    m_x *= factor;
    m_y *= factor;
}

float SGPhysicsVector::dot(float x, float y) const
{
    return m_x * x + m_y * y;
}

// Positive when (x, y) lies counter-clockwise of this vector: (1, 0) with (0, 1) gives 1.
float SGPhysicsVector::cross(float x, float y) const
{
    return m_x * y - m_y * x;
}

SGPhysicsVector* SGPhysicsVector::perp() const
{
    // A quarter turn counter-clockwise: (2, 1) becomes (-1, 2).
    return create(-m_y, m_x);
}

SGPhysicsVector* SGPhysicsVector::rperp() const
{
    return create(m_y, -m_x);
}

void SGPhysicsVector::rotate(float x, float y)
{
    // The new x waits in a local because the y line still needs the old one. Rotating (2, 1) by
    // (0, 1) gives (-1, 2); an argument that is not of unit length also scales the vector.
    const float turnedX = m_x * x - m_y * y;
    m_y = m_x * y + m_y * x;
    m_x = turnedX;
}

float SGPhysicsVector::length() const
{
    return std::sqrt(lengthsq());
}

float SGPhysicsVector::lengthsq() const
{
    return m_x * m_x + m_y * m_y;
}

float SGPhysicsVector::dist(float x, float y) const
{
    return std::sqrt(distsq(x, y));
}

float SGPhysicsVector::distsq(float x, float y) const
{
    const float dx = m_x - x;
    const float dy = m_y - y;
    return dx * dx + dy * dy;
}

float SGPhysicsVector::angle() const
{
    // Ranges from -pi to pi, and the argument order is y before x.
    return std::atan2(m_y, m_x);
}

float SGPhysicsVector::rotation() const
{
    return angle() * -kPhysicsDegreesPerRadian;
}

float SGPhysicsVector::sum() const
{
    // The sum of absolute components, not the length: (3, -4) gives 7, while length() gives 5.
    return std::fabs(m_x) + std::fabs(m_y);
}

} // namespace engine2d

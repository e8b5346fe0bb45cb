#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

namespace engine2d
{

// A 2D vector of single-precision floats handed to and from scripts. Arithmetic marked "in
// place" changes this vector; perp, rperp and the factories return new autoreleased vectors.
class SGPhysicsVector : public SGObject
{
public:
    SGPhysicsVector(float x, float y) : m_x(x), m_y(y)
    {
    }

    static SGPhysicsVector* create(float x, float y);
    static SGPhysicsVector* create(const SGPoint& point);
    static SGPhysicsVector* createForAngle(float radians);
    // The angle is not negated: rotation() of the result answers the negated degrees.
    static SGPhysicsVector* createForRotation(float degrees);

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    SGPoint getValue() const { return SGPoint(m_x, m_y); }

    bool equal(float x, float y) const;
    void add(float x, float y);
    void sub(float x, float y);
    void negate();
    void multi(float factor);
    float dot(float x, float y) const;
    float cross(float x, float y) const;
    SGPhysicsVector* perp() const;
    SGPhysicsVector* rperp() const;
    // In place: the complex product with (x, y).
    void rotate(float x, float y);
    float length() const;
    float lengthsq() const;
    float dist(float x, float y) const;
    float distsq(float x, float y) const;
    float angle() const;
    // Degrees, clockwise.
    float rotation() const;
    float sum() const;

private:
    float m_x;
    float m_y;
};

} // namespace engine2d

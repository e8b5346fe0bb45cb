#pragma once

namespace engine2d
{

class SGSize;

// A 2D point in float coordinates, also used as a vector. A plain value: copied freely, no
// virtual operations.
class SGPoint
{
public:
    float x;
    float y;

    constexpr SGPoint() : x(0.0f), y(0.0f)
    {
    }
    constexpr SGPoint(float xValue, float yValue) : x(xValue), y(yValue)
    {
    }
    // x takes the width, y the height.
    explicit SGPoint(const SGSize& size);

    void setPoint(float xValue, float yValue);

    SGPoint operator+(const SGPoint& other) const;
    SGPoint operator-(const SGPoint& other) const;
    SGPoint operator-() const;
    SGPoint operator*(float factor) const;
    SGPoint operator/(float divisor) const;

    // True when both coordinates differ by less than FLT_EPSILON.
    bool equals(const SGPoint& other) const;
    // True when other lies within variance of this point on both axes, bounds included.
    bool fuzzyEquals(const SGPoint& other, float variance) const;

    float getLength() const;
    float getLengthSq() const;
    float getDistance(const SGPoint& other) const;
    float getDistanceSq(const SGPoint& other) const;
    float dot(const SGPoint& other) const;
    float cross(const SGPoint& other) const;
    SGPoint getPerp() const;
    SGPoint getRPerp() const;
    SGPoint project(const SGPoint& other) const;
    // Complex multiplication: rotates this vector by the angle of other and scales it.
    SGPoint rotate(const SGPoint& other) const;
    SGPoint unrotate(const SGPoint& other) const;
    // The unit vector in this direction; (1, 0) for the zero vector.
    SGPoint normalize() const;
    SGPoint lerp(const SGPoint& other, float alpha) const;

    // The angle of this vector in radians, from the x axis.
    float getAngle() const;
    // The signed angle in radians from this vector to other; 0 when below FLT_EPSILON.
    float getAngle(const SGPoint& other) const;
    // This point rotated about pivot by angle radians, counter-clockwise.
    SGPoint rotateByAngle(const SGPoint& pivot, float angle) const;

    static SGPoint forAngle(float angle);
};

inline constexpr SGPoint kSGPointZero;

} // namespace engine2d

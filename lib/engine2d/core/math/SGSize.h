#pragma once

namespace engine2d
{

class SGPoint;

// A 2D extent in float units. A plain value: copied freely, no virtual operations.
class SGSize
{
public:
    float width;
    float height;

    constexpr SGSize() : width(0.0f), height(0.0f)
    {
    }
    constexpr SGSize(float widthValue, float heightValue) : width(widthValue), height(heightValue)
    {
    }
    // The width takes x, the height y.
    explicit SGSize(const SGPoint& point);

    void setSize(float widthValue, float heightValue);

    SGSize operator*(float factor) const;
    SGSize operator/(float divisor) const;

    // True when both components differ by less than FLT_EPSILON.
    bool equals(const SGSize& other) const;
};

inline constexpr SGSize kSGSizeZero;

} // namespace engine2d

#pragma once

namespace sound::platform
{

// A value moving from start to end as t runs from 0 to 1, along a line, a smooth step or an
// exponential curve.
class SNFloatInterpolator
{
public:
    enum Type : int
    {
        kLinear = 0,
        kSmoothStep = 1,
        kExponential = 2,
    };

    SNFloatInterpolator(int interpolationType, float start, float end);

    // t at or past 1 gives end; an unknown type gives 0.
    float interpolate(float t) const;

    float getStart() const;
    void setStart(float start);
    float getEnd() const;
    void setEnd(float end);
    int getInterpolationType() const;
    void setInterpolationType(int type);

private:
    int m_interpolationType;
    float m_end;
    float m_start;
};

} // namespace sound::platform

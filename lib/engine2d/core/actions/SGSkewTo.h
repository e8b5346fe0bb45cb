#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Skews its target to the given angles (degrees) the short way round, from the skews it has at
// the start reduced modulo 180 for X and 360 for Y.
class SGSkewTo : public SGActionInterval
{
public:
    // Autoreleased.
    static SGSkewTo* create(float duration, float skewX, float skewY);

    using SGActionInterval::initWithDuration;
    virtual bool initWithDuration(float duration, float skewX, float skewY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

protected:
    // The relative amounts of the skew-by.
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    float m_startSkewX = 0.0f;
    float m_startSkewY = 0.0f;
    float m_endSkewX = 0.0f;
    float m_endSkewY = 0.0f;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
};

} // namespace engine2d

#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Turns its target to the given angles (degrees) the short way round, from the angles it has
// at the start reduced modulo 360.
class SGRotateTo : public SGActionInterval
{
public:
    // Autoreleased; the first form turns both axes to the same angle.
    static SGRotateTo* create(float duration, float angle);
    static SGRotateTo* create(float duration, float angleX, float angleY);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float angle);
    virtual bool initWithDuration(float duration, float angleX, float angleY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

protected:
    float m_endAngleX = 0.0f;
    float m_startAngleX = 0.0f;
    float m_diffAngleX = 0.0f;
    float m_endAngleY = 0.0f;
    float m_startAngleY = 0.0f;
    float m_diffAngleY = 0.0f;
};

} // namespace engine2d

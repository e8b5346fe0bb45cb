#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Turns its target by the given angles (degrees) from the angles it has at the start.
class SGRotateBy : public SGActionInterval
{
public:
    // Autoreleased; the first form turns both axes by the same angle.
    static SGRotateBy* create(float duration, float angle);
    static SGRotateBy* create(float duration, float angleX, float angleY);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float angleX, float angleY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // Turns back by the same angles.
    SGRotateBy* reverse() override;

private:
    float m_angleX = 0.0f;
    float m_startAngleX = 0.0f;
    float m_angleY = 0.0f;
    float m_startAngleY = 0.0f;
};

} // namespace engine2d

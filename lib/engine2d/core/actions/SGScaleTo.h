#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// Scales its target from the scale it has at the start to the given scales over the duration.
class SGScaleTo : public SGActionInterval
{
public:
    SGScaleTo();

    // Autoreleased; the first form scales both axes alike.
    static SGScaleTo* create(float duration, float scale);
    static SGScaleTo* create(float duration, float scaleX, float scaleY);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float scale);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

protected:
    float m_startScaleX = 0.0f;
    float m_startScaleY = 0.0f;
    float m_endScaleX = 0.0f;
    float m_endScaleY = 0.0f;
    float m_deltaX = 0.0f;
    float m_deltaY = 0.0f;
};

} // namespace engine2d

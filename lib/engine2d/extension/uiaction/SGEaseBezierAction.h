#pragma once

#include "core/actions/SGActionEase.h"

namespace engine2d::extension
{

// Re-times its inner action by a cubic Bezier curve of the time with four control values,
// all 0 until set: an unset curve holds the inner action at 0.
class SGEaseBezierAction : public SGActionEase
{
public:
    // Autoreleased; null when the inner action is null.
    static SGEaseBezierAction* create(SGActionInterval* inner);

    // p0 and p3 are the values at the start and the end; nothing forces them to 0 and 1.
    virtual void setBezierParameters(float p0, float p1, float p2, float p3);

    void update(float time) override;

    // A Bezier ease around the inner action's reverse, with the control values backwards.
    SGActionInterval* reverse() override;

    // A copy around a copy of the inner action, with the same control values; owned by the
    // caller.
    SGObject* copyInto(SGCopyTarget* target) override;

private:
    float m_p0 = 0.0f;
    float m_p1 = 0.0f;
    float m_p2 = 0.0f;
    float m_p3 = 0.0f;
};

} // namespace engine2d::extension

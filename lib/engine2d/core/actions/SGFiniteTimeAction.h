#pragma once

#include "core/actions/SGAction.h"

namespace engine2d
{

// An action with a duration in seconds and a reverse. The timed and the one-step actions
// derive from it and set the duration themselves.
class SGFiniteTimeAction : public SGAction
{
public:
    SGFiniteTimeAction();

    // Copies the tag and the duration, into a new SGFiniteTimeAction when the copy target
    // carries no object.
    SGObject* copyInto(SGCopyTarget* target) override;

    float getDuration() const;
    void setDuration(float duration);

    // A new autoreleased action that undoes this one; null when there is none.
    virtual SGFiniteTimeAction* reverse();

private:
    float m_duration = 0.0f;
};

} // namespace engine2d

#pragma once

#include "core/actions/SGFiniteTimeAction.h"

namespace engine2d
{

// An action that does its whole work in one step: step calls update with 1, whatever the frame
// time, and it is always done. Its duration is 0. Inside a sequence it fires once when the
// sequence reaches it.
class SGActionInstant : public SGFiniteTimeAction
{
public:
    SGActionInstant();

    // Copies the tag, into a new SGActionInstant when the copy target carries no object.
    SGObject* copyInto(SGCopyTarget* target) override;

    bool isDone() const override;
    void step(float dt) override;
    void update(float time) override;

    // An autoreleased copy of this action: an instant action undoes nothing by default.
    SGActionInstant* reverse() override;
};

} // namespace engine2d

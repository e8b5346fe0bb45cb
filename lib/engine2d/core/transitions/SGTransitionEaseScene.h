#pragma once

namespace engine2d
{

class SGActionInterval;

// Mixed into the transition kinds that ease the action they build.
class SGTransitionEaseScene
{
public:
    virtual ~SGTransitionEaseScene() = default;

    // The action as the kind eases it (autoreleased).
    virtual SGActionInterval* easeAction(SGActionInterval* action) = 0;
};

} // namespace engine2d

#pragma once

#include "core/layers/SGTransitionScene.h"
#include "core/transitions/SGTransitionEaseScene.h"

// The kinds that scale the scenes against each other.
namespace engine2d
{

// The outgoing scene shrinks away spinning twice; the incoming one grows in the same way.
class SGTransitionRotoZoom : public SGTransitionScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionRotoZoom* create(float duration, SGScene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks and jumps out to the left; the incoming one jumps in from the
// right and grows.
class SGTransitionJumpZoom : public SGTransitionScene
{
public:
    static SGTransitionJumpZoom* create(float duration, SGScene* scene);
    void onEnter() override;
};

// The outgoing scene shrinks towards its left third while the incoming one grows from its
// right third.
class SGTransitionShrinkGrow : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    static SGTransitionShrinkGrow* create(float duration, SGScene* scene);
    void onEnter() override;
    // Ease-out with rate 2.
    SGActionInterval* easeAction(SGActionInterval* action) override;
};

} // namespace engine2d

#pragma once

#include "core/layers/SGTransitionScene.h"
#include "core/transitions/SGTransitionEaseScene.h"

// The kinds that move the incoming scene in over the outgoing one, from each side.
namespace engine2d
{

// From the left.
class SGTransitionMoveInL : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionMoveInL* create(float duration, SGScene* scene);
    void onEnter() override;
    // Places the incoming scene where it starts.
    virtual void placeScenes();
    // A move to the origin over the whole duration.
    virtual SGActionInterval* makeAction();
    // Ease-out with rate 2.
    SGActionInterval* easeAction(SGActionInterval* action) override;
};

// From the right.
class SGTransitionMoveInR : public SGTransitionMoveInL
{
public:
    static SGTransitionMoveInR* create(float duration, SGScene* scene);
    void placeScenes() override;
};

// From the top.
class SGTransitionMoveInT : public SGTransitionMoveInL
{
public:
    static SGTransitionMoveInT* create(float duration, SGScene* scene);
    void placeScenes() override;
};

// From the bottom.
class SGTransitionMoveInB : public SGTransitionMoveInL
{
public:
    static SGTransitionMoveInB* create(float duration, SGScene* scene);
    void placeScenes() override;
};

} // namespace engine2d

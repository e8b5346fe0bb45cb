#pragma once

#include "core/layers/SGTransitionScene.h"
#include "core/transitions/SGTransitionEaseScene.h"

// The kinds that split the whole picture into three strips sliding apart for the first half
// of the duration, swap the scenes, and slide the strips back together with the incoming
// scene. The transition itself carries the grid, so both scenes are split alike.
namespace engine2d
{

// Columns sliding up and down.
class SGTransitionSplitCols : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionSplitCols* create(float duration, SGScene* scene);
    void onEnter() override;
    // The split over half the duration.
    virtual SGActionInterval* makeAction();
    // Ease-in-out with rate 3.
    SGActionInterval* easeAction(SGActionInterval* action) override;
};

// Rows sliding left and right.
class SGTransitionSplitRows : public SGTransitionSplitCols
{
public:
    static SGTransitionSplitRows* create(float duration, SGScene* scene);
    SGActionInterval* makeAction() override;
};

} // namespace engine2d

#pragma once

#include "core/layers/SGTransitionScene.h"
#include "core/transitions/SGTransitionEaseScene.h"

// The kinds that cut the outgoing scene into tiles over the incoming one and take the tiles
// away. The tile grid is 12 rows high, with as many columns as keep the tiles near square
// (18 on a 480 × 320 window). The outgoing scene is drawn on top.
namespace engine2d
{

// The tiles vanish one by one, in an order shuffled from seed 0.
class SGTransitionTurnOffTiles : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionTurnOffTiles* create(float duration, SGScene* scene);
    void onEnter() override;
    void orderScenes() override;
    // The identity.
    SGActionInterval* easeAction(SGActionInterval* action) override;
};

// The tiles shrink away from the top right corner towards the bottom left.
class SGTransitionFadeTR : public SGTransitionScene, public SGTransitionEaseScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionFadeTR* create(float duration, SGScene* scene);
    void onEnter() override;
    void orderScenes() override;
    // The tiles' fade over the whole duration.
    virtual SGActionInterval* makeTilesAction(const SGSize& gridSize);
    // The identity.
    SGActionInterval* easeAction(SGActionInterval* action) override;
};

// ... from the bottom left corner towards the top right.
class SGTransitionFadeBL : public SGTransitionFadeTR
{
public:
    static SGTransitionFadeBL* create(float duration, SGScene* scene);
    SGActionInterval* makeTilesAction(const SGSize& gridSize) override;
};

// ... row by row upwards.
class SGTransitionFadeUp : public SGTransitionFadeTR
{
public:
    static SGTransitionFadeUp* create(float duration, SGScene* scene);
    SGActionInterval* makeTilesAction(const SGSize& gridSize) override;
};

// ... row by row downwards.
class SGTransitionFadeDown : public SGTransitionFadeTR
{
public:
    static SGTransitionFadeDown* create(float duration, SGScene* scene);
    SGActionInterval* makeTilesAction(const SGSize& gridSize) override;
};

} // namespace engine2d

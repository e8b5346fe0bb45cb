#pragma once

#include "core/layers/SGTransitionScene.h"

namespace engine2d
{

class SGActionInterval;

// Turns the outgoing scene away like a book page over the incoming one or, backwards, turns
// the incoming scene back in over the outgoing one.
class SGTransitionPageTurn : public SGTransitionScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionPageTurn* create(float duration, SGScene* scene, bool isBackwards);

    using SGTransitionScene::initWithDuration;
    // Stores the direction before the base initialisation, so that orderScenes sees it.
    virtual bool initWithDuration(float duration, SGScene* scene, bool isBackwards);
    // The turning page is drawn on top: the incoming scene when backwards.
    void orderScenes() override;
    void onEnter() override;

    // The page-turn grid action, run backwards when the turn is.
    SGActionInterval* makeTurnAction(const SGSize& gridSize);

private:
    bool m_isBackwards = false;
};

} // namespace engine2d

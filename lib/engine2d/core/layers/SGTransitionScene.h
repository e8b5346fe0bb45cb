#pragma once

#include "core/layers/SGScene.h"

namespace engine2d
{

// Base of the scene transitions: a scene that takes care of the outgoing scene's exit and
// the incoming scene's entry itself, so the director's scene switch skips those calls for it.
class SGTransitionScene : public SGScene
{
public:
    // Autoreleased; null when there is no director.
    static SGTransitionScene* create();

    bool isTransitionScene() const override;
};

} // namespace engine2d

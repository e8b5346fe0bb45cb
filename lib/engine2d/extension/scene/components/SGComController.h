#pragma once

#include "core/node/SGComponent.h"
#include "extension/scene/components/SGInputDelegate.h"

namespace engine2d::extension
{

// The scene component that scripts build game logic on: an input receiver that, once on a
// node, has the node's components updated every frame. Its input registrations end when it
// leaves its node or is destroyed.
class SGComController : public SGComponent, public SGInputDelegate
{
public:
    SGComController();

    // Autoreleased; named "SGComController".
    static SGComController* create();

    bool init() override;
    // Schedules the owner's per-frame update, which reaches every component of the owner.
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;
};

} // namespace engine2d::extension

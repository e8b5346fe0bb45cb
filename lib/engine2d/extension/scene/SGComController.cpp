/*
 * Has the owning node scheduled for updates when the component enters and turns the component's
 * input off when it leaves.
 */
#include "extension/scene/SGComController.h"

#include "core/node/SGNode.h"

namespace engine2d::extension
{

SGComController::SGComController()
{
    setName("SGComController");
}

SGComController* SGComController::create()
{
    auto* controller = new SGComController();
    if (!controller->init())
    {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

bool SGComController::init()
{
    return true;
}

void SGComController::onEnter()
{
    // Without an owner there is nothing to schedule, so entering does nothing.
    if (SGNode* owner = getOwner())
    {
        owner->scheduleUpdate();
    }
}

void SGComController::onExit()
{
    disableInput();
}

// Does no work per frame by itself.
void SGComController::update(float seconds)
{
}

} // namespace engine2d::extension

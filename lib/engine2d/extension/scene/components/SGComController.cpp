/*
 * Ties a script-driven component to its node's life: entering starts the node's per-frame update,
 * leaving drops the touch, accelerometer and keypad registrations.
 */
#include "extension/scene/components/SGComController.h"

#include "core/node/SGNode.h"
#include "extension/scene/components/create_initialized.h"

namespace engine2d::extension
{

SGComController::SGComController()
{
    setName("SGComController");
}

SGComController* SGComController::create()
{
    return createInitialized<SGComController>();
}

bool SGComController::init()
{
    return true;
}

void SGComController::onEnter()
{
    if (SGNode* owner = getOwner())
    {
        owner->scheduleUpdate();
    }
}

void SGComController::onExit()
{
    // The owner's update stays scheduled; only the input registrations end here.
    disableInput();
}

void SGComController::update(float seconds)
{
}

} // namespace engine2d::extension

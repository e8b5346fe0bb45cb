/*
 * Gives effect children shared helpers that run their description's key-frame actions and pause or
 * resume the node's own timers.
 */
#include "effects/node/CChildEffect.h"

#include "effects/data/CChildEffectData.h"

namespace qkfx
{

void CChildEffect::runControls(const CChildEffectData& description)
{
    for (const auto& control : description.controls)
    {
        // Controls without an action are skipped.
        if (engine2d::SGAction* action = control->getAction())
        {
            runControlAction(action, control->getType());
        }
    }
}

void CChildEffect::pauseSelf()
{
    pauseSchedulerAndActions();
}

void CChildEffect::resumeSelf()
{
    resumeSchedulerAndActions();
}

} // namespace qkfx

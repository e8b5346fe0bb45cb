/*
 * Adds a stored orientation to the base transition, for subclasses to read when they build their
 * actions.
 */
#include "core/transitions/SGTransitionSceneOriented.h"

#include "core/transitions/create_transition.h"

namespace engine2d
{

SGTransitionSceneOriented* SGTransitionSceneOriented::create(float duration, SGScene* scene,
                                                             int orientation)
{
    return createTransition<SGTransitionSceneOriented>(duration, scene, orientation);
}

bool SGTransitionSceneOriented::initWithDuration(float duration, SGScene* scene, int orientation)
{
    if (!SGTransitionScene::initWithDuration(duration, scene))
    {
        return false;
    }
    // Stored only once the base initialisation has succeeded, and without a range check; during
    // the base call the member still holds its default, LeftOver.
    m_orientation = orientation;
    return true;
}

int SGTransitionSceneOriented::getOrientation() const
{
    return m_orientation;
}

} // namespace engine2d

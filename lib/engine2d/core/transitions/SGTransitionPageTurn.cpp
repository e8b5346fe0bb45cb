/*
 * Runs a page-turn grid action on one scene: the outgoing one forwards, the incoming one
 * backwards. The direction is stored at initialisation and then decides the drawing order, which
 * scene carries the grid, and whether the action is time-reversed.
 */
#include "core/transitions/SGTransitionPageTurn.h"

#include "core/actions/SGReverseTime.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGShow.h"
#include "core/grid_nodes/SGGrid3DEffects.h"
#include "core/grid_nodes/SGGridInstants.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

SGTransitionPageTurn* SGTransitionPageTurn::create(float duration, SGScene* scene,
                                                   bool isBackwards)
{
    return createTransition<SGTransitionPageTurn>(duration, scene, isBackwards);
}

bool SGTransitionPageTurn::initWithDuration(float duration, SGScene* scene, bool isBackwards)
{
    // Stored after the base call, the direction would still be the default false when the scenes
    // are ordered, so a backwards turn would get the forward order.
    m_isBackwards = isBackwards;
    return SGTransitionScene::initWithDuration(duration, scene);
}

void SGTransitionPageTurn::orderScenes()
{
    m_isInSceneOnTop = m_isBackwards;
}

void SGTransitionPageTurn::onEnter()
{
    SGTransitionScene::onEnter();
    const SGSize win = windowSize();
    // More columns than rows on a landscape window, so the mesh cells stay near square.
    const SGSize gridSize = win.width > win.height ? SGSize(16.0f, 12.0f) : SGSize(12.0f, 16.0f);
    SGActionInterval* turn = makeTurnAction(gridSize);
    if (m_isBackwards)
    {
        // The incoming scene is on top here, so it stays hidden until SGShow, the first step of
        // the sequence, reveals it for the turn.
        m_inScene->setVisible(false);
        runTransitionAction(m_inScene.get(),
                            SGSequence::createWithActions(SGShow::create(), turn, finishAction(),
                                                          SGStopGrid::create(), nullptr));
    }
    else
    {
        runTransitionAction(m_outScene.get(),
                            SGSequence::createWithActions(turn, finishAction(),
                                                          SGStopGrid::create(), nullptr));
    }
}

SGActionInterval* SGTransitionPageTurn::makeTurnAction(const SGSize& gridSize)
{
    SGActionInterval* turn = SGPageTurn3D::create(m_duration, gridSize);
    // Played from its end to its start, the same turn brings the page in instead of taking it
    // away.
    return m_isBackwards ? SGReverseTime::create(turn) : turn;
}

} // namespace engine2d

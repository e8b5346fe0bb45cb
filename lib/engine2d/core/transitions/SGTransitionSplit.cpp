/*
 * Splits the picture into strips, swaps the visible scene at the halfway point and closes the
 * strips again by reversing the same action. SplitRows replaces makeAction alone and inherits the
 * sequence and the easing.
 */
#include "core/transitions/SGTransitionSplit.h"

#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGSequence.h"
#include "core/grid_nodes/SGGridInstants.h"
#include "core/grid_nodes/SGTiledGridEffects.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

namespace
{

constexpr unsigned int kStrips = 3;

} // namespace

SGTransitionSplitCols* SGTransitionSplitCols::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSplitCols>(duration, scene);
}

void SGTransitionSplitCols::onEnter()
{
    SGTransitionScene::onEnter();
    m_inScene->setVisible(false);
    SGActionInterval* split = makeAction();
    // For a duration of 2 seconds this is 1 second apart, the swap, then 1 second back. The easing
    // wraps the whole sequence rather than each half; being symmetric, it leaves the swap at the
    // midpoint.
    SGActionInterval* apartAndBack = SGSequence::createWithActions(
        split, swapVisibilityAction(), split->reverse(), nullptr);
    runTransitionAction(this, SGSequence::createWithActions(easeAction(apartAndBack),
                                                            finishAction(), SGStopGrid::create(),
                                                            nullptr));
}

SGActionInterval* SGTransitionSplitCols::makeAction()
{
    // Halved because onEnter plays the action twice, forwards and reversed.
    return SGSplitCols::create(m_duration / 2, kStrips);
}

SGActionInterval* SGTransitionSplitCols::easeAction(SGActionInterval* action)
{
    return SGEaseInOut::create(action, 3.0f);
}

SGTransitionSplitRows* SGTransitionSplitRows::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSplitRows>(duration, scene);
}

SGActionInterval* SGTransitionSplitRows::makeAction()
{
    return SGSplitRows::create(m_duration / 2, kStrips);
}

} // namespace engine2d

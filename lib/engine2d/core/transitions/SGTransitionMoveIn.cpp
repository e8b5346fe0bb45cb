/*
 * Moves the incoming scene from just outside one window edge to the origin, while the outgoing
 * scene gets no action here. onEnter runs the base entry, then placeScenes, then a sequence of the
 * eased move and the finishing action. The R, T and B kinds override placeScenes alone: the move
 * has an absolute target, so it suits a start on any side.
 */
#include "core/transitions/SGTransitionMoveIn.h"

#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGSequence.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

SGTransitionMoveInL* SGTransitionMoveInL::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionMoveInL>(duration, scene);
}

void SGTransitionMoveInL::onEnter()
{
    SGTransitionScene::onEnter();
    placeScenes();
    runTransitionAction(m_inScene.get(),
                        SGSequence::createWithTwoActions(easeAction(makeAction()), finishAction()));
}

void SGTransitionMoveInL::placeScenes()
{
    // A full window width to the left: on a 480-point-wide window the scene starts at x = -480 and
    // travels 480 points.
    m_inScene->setPosition(SGPoint(-windowSize().width, 0.0f));
}

SGActionInterval* SGTransitionMoveInL::makeAction()
{
    return SGMoveTo::create(m_duration, SGPoint(0.0f, 0.0f));
}

SGActionInterval* SGTransitionMoveInL::easeAction(SGActionInterval* action)
{
    return SGEaseOut::create(action, 2.0f);
}

SGTransitionMoveInR* SGTransitionMoveInR::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionMoveInR>(duration, scene);
}

void SGTransitionMoveInR::placeScenes()
{
    m_inScene->setPosition(SGPoint(windowSize().width, 0.0f));
}

SGTransitionMoveInT* SGTransitionMoveInT::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionMoveInT>(duration, scene);
}

void SGTransitionMoveInT::placeScenes()
{
    m_inScene->setPosition(SGPoint(0.0f, windowSize().height));
}

SGTransitionMoveInB* SGTransitionMoveInB::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionMoveInB>(duration, scene);
}

void SGTransitionMoveInB::placeScenes()
{
    m_inScene->setPosition(SGPoint(0.0f, -windowSize().height));
}

} // namespace engine2d

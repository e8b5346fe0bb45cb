/*
 * Moves both scenes by the same offset, so the incoming one appears to push the outgoing one out.
 * The offset is derived from incomingStart, which placeScenes and makeAction both read, so a
 * subclass changes side by overriding that one method and, where needed, orderScenes.
 */
#include "core/transitions/SGTransitionSlideIn.h"

#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGMoveBy.h"
#include "core/actions/SGSequence.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

namespace
{

// Half a point short of the window, so the scenes' edges do not leave a seam.
constexpr float kSlideShortfall = 0.5f;

} // namespace

SGTransitionSlideInL* SGTransitionSlideInL::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSlideInL>(duration, scene);
}

void SGTransitionSlideInL::onEnter()
{
    SGTransitionScene::onEnter();
    placeScenes();
    // makeAction is called twice because each scene needs an action object of its own. Only one of
    // the two sequences carries the finishing action, so the transition finishes once.
    runOnScenes(easeAction(makeAction()),
                SGSequence::createWithTwoActions(easeAction(makeAction()), finishAction()));
}

void SGTransitionSlideInL::orderScenes()
{
    m_isInSceneOnTop = false;
}

void SGTransitionSlideInL::placeScenes()
{
    m_inScene->setPosition(incomingStart());
}

SGActionInterval* SGTransitionSlideInL::makeAction()
{
    const SGPoint start = incomingStart();
    // The negated start brings the incoming scene exactly to the origin. On a 480-point-wide
    // window the L kind starts at -479.5 and moves by +479.5, while an outgoing scene at 0 ends at
    // 479.5. The two overlap by half a point all the way.
    return SGMoveBy::create(m_duration, SGPoint(-start.x, -start.y));
}

SGActionInterval* SGTransitionSlideInL::easeAction(SGActionInterval* action)
{
    return SGEaseOut::create(action, 2.0f);
}

SGPoint SGTransitionSlideInL::incomingStart() const
{
    return SGPoint(-(windowSize().width - kSlideShortfall), 0.0f);
}

SGTransitionSlideInR* SGTransitionSlideInR::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSlideInR>(duration, scene);
}

void SGTransitionSlideInR::orderScenes()
{
    // Decides which scene covers the other in the half-point overlap. The T kind has no override
    // and keeps the outgoing scene on top.
    m_isInSceneOnTop = true;
}

SGPoint SGTransitionSlideInR::incomingStart() const
{
    return SGPoint(windowSize().width - kSlideShortfall, 0.0f);
}

SGTransitionSlideInT* SGTransitionSlideInT::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSlideInT>(duration, scene);
}

SGPoint SGTransitionSlideInT::incomingStart() const
{
    return SGPoint(0.0f, windowSize().height - kSlideShortfall);
}

SGTransitionSlideInB* SGTransitionSlideInB::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionSlideInB>(duration, scene);
}

void SGTransitionSlideInB::orderScenes()
{
    m_isInSceneOnTop = true;
}

SGPoint SGTransitionSlideInB::incomingStart() const
{
    return SGPoint(0.0f, -(windowSize().height - kSlideShortfall));
}

} // namespace engine2d

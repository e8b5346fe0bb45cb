/*
 * Builds three scene transitions out of ready-made actions. Each onEnter runs the base class
 * first, then gives the two scenes their starting pose and starts one action on each of them. The
 * durations of the parts are fractions of m_duration, chosen so that both scenes end together or
 * one hands over to the other. finishAction() is placed at the end of one scene's action only, the
 * one that ends last or at the same time as its partner.
 */
#include "core/transitions/SGTransitionZoom.h"

#include "core/actions/SGDelayTime.h"
#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGJumpBy.h"
#include "core/actions/SGRotateBy.h"
#include "core/actions/SGScaleBy.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGSpawn.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

namespace
{

void setPose(SGNode* scene, float scale, const SGPoint& anchor)
{
    scene->setScale(scale);
    scene->setAnchorPoint(anchor);
}

} // namespace

SGTransitionRotoZoom* SGTransitionRotoZoom::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionRotoZoom>(duration, scene);
}

void SGTransitionRotoZoom::onEnter()
{
    SGTransitionScene::onEnter();
    // Starts at the factor that spin shrinks by, so the reversed spin, which scales by 1 / 0.001,
    // brings it to 0.001 * 1000 = 1.
    setPose(m_inScene.get(), 0.001f, SGPoint(0.5f, 0.5f));
    setPose(m_outScene.get(), 1.0f, SGPoint(0.5f, 0.5f));
    const float half = m_duration / 2;
    // Spin first, rest second. Reversing the sequence puts the rest first, so with a duration of 2
    // the outgoing scene spins away from 0 to 1 while the incoming one waits, then grows from 1 to
    // 2.
    SGActionInterval* spin = SGSequence::createWithTwoActions(
        SGSpawn::createWithTwoActions(SGScaleBy::create(half, 0.001f),
                                      SGRotateBy::create(half, 720.0f)),
        SGDelayTime::create(half));
    runTransitionAction(m_outScene.get(), spin);
    runTransitionAction(m_inScene.get(),
                        SGSequence::createWithTwoActions(spin->reverse(), finishAction()));
}

SGTransitionJumpZoom* SGTransitionJumpZoom::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionJumpZoom>(duration, scene);
}

void SGTransitionJumpZoom::onEnter()
{
    SGTransitionScene::onEnter();
    const SGSize win = windowSize();
    setPose(m_inScene.get(), 0.5f, SGPoint(0.5f, 0.5f));
    // One window width to the right, so the single jump of -win.width lands it at x = 0.
    m_inScene->setPosition(SGPoint(win.width, 0.0f));
    m_outScene->setAnchorPoint(SGPoint(0.5f, 0.5f));
    const float quarter = m_duration / 4;
    // Makes a new action on each call, since both scenes need a jump of their own. For a width of
    // 960 it moves 960 to the left in two hops of height 240.
    const auto jump = [&]
    { return SGJumpBy::create(quarter, SGPoint(-win.width, 0.0f), win.width / 4, 2); };
    runTransitionAction(m_outScene.get(), SGSequence::createWithTwoActions(
                                              SGScaleTo::create(quarter, 0.5f), jump()));
    // With a duration of 4 the outgoing scene shrinks from 0 to 1 and jumps from 1 to 2; this one
    // waits until 2, jumps from 2 to 3 and grows from 3 to 4.
    runTransitionAction(m_inScene.get(),
                        SGSequence::createWithActions(
                            SGDelayTime::create(m_duration / 2),
                            SGSequence::createWithTwoActions(jump(),
                                                             SGScaleTo::create(quarter, 1.0f)),
                            finishAction(), nullptr));
}

SGTransitionShrinkGrow* SGTransitionShrinkGrow::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionShrinkGrow>(duration, scene);
}

void SGTransitionShrinkGrow::onEnter()
{
    SGTransitionScene::onEnter();
    setPose(m_inScene.get(), 0.001f, SGPoint(2.0f / 3.0f, 0.5f));
    setPose(m_outScene.get(), 1.0f, SGPoint(1.0f / 3.0f, 0.5f));
    // Both scalings last the whole duration, so finishing after either one means that both are
    // done.
    runOnScenes(easeAction(SGScaleTo::create(m_duration, 1.0f)),
                SGSequence::createWithTwoActions(easeAction(SGScaleTo::create(m_duration, 0.01f)),
                                                 finishAction()));
}

SGActionInterval* SGTransitionShrinkGrow::easeAction(SGActionInterval* action)
{
    return SGEaseOut::create(action, 2.0f);
}

} // namespace engine2d

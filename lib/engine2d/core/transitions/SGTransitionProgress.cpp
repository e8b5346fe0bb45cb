/*
 * Captures one scene as a picture, shows it through a progress timer in the middle of the window,
 * and animates the timer's percentage until the transition finishes. onEnter fixes the order:
 * setupProgress chooses the scene and the percentages, the capture follows, and makeProgressNode
 * then builds the timer from the picture. Subclasses vary the wipe by overriding one or both of
 * these hooks. The node is known by its tag alone, through which onExit removes it.
 */
#include "core/transitions/SGTransitionProgress.h"

#include "core/actions/SGSequence.h"
#include "core/misc_nodes/SGProgressTimer.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/progress_actions/SGProgressFromTo.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/transitions/create_transition.h"
#include "core/transitions/scene_capture.h"

namespace engine2d
{

namespace
{

// The tag and z-order of the progress node.
constexpr int kProgressTag = 0xC001;
// The node is added as a child of the transition itself, not of either scene, and this order ranks
// it among the transition's children.
constexpr int kProgressZOrder = 2;

// A timer over the picture, its sprite flipped vertically, of the type and start percentage
// given.
SGProgressTimer* makeTimer(SGRenderTexture* texture, SGProgressTimerType type, float percentage)
{
    SGProgressTimer* timer = SGProgressTimer::create(texture->getSprite());
    if (timer == nullptr)
    {
        // Passed on through makeBar and makeRadial, so that onEnter sees the null and finishes at
        // once.
        return nullptr;
    }
    timer->getSprite()->setFlipY(true);
    timer->setType(type);
    timer->setPercentage(percentage);
    return timer;
}

// The midpoint is the spot the visible part of the bar shrinks towards or grows from, in fractions
// of the picture. The rate says which axes change with the percentage: 1 lets an axis shrink, 0
// keeps it at full extent.
SGProgressTimer* makeBar(SGRenderTexture* texture, const SGPoint& midpoint, const SGPoint& rate,
                         float percentage)
{
    SGProgressTimer* timer = makeTimer(texture, kSGProgressTimerTypeBar, percentage);
    if (timer != nullptr)
    {
        timer->setMidpoint(midpoint);
        timer->setBarChangeRate(rate);
    }
    return timer;
}

// The start is fixed at 100 percent, which suits the radial kinds because they inherit the base's
// setupProgress, running from 100 to 0.
SGProgressTimer* makeRadial(SGRenderTexture* texture, bool isReversed)
{
    SGProgressTimer* timer = makeTimer(texture, kSGProgressTimerTypeRadial, 100.0f);
    if (timer != nullptr)
    {
        timer->setReverseDirection(isReversed);
    }
    return timer;
}

} // namespace

bool SGTransitionProgress::initWithDuration(float duration, SGScene* scene)
{
    // Only neutral values: the real ones come from setupProgress in onEnter, so nothing should
    // rely on them before that.
    m_toPercentage = 0.0f;
    m_fromPercentage = 0.0f;
    m_sceneToBeModified = nullptr;
    return SGTransitionScene::initWithDuration(duration, scene);
}

void SGTransitionProgress::orderScenes()
{
    m_isInSceneOnTop = false;
}

void SGTransitionProgress::onEnter()
{
    SGTransitionScene::onEnter();
    // Must come before the capture, which needs the scene chosen here; until then
    // m_sceneToBeModified is null.
    setupProgress();
    SGRenderTexture* picture = captureScene(m_sceneToBeModified, true);
    SGProgressTimer* node = picture != nullptr ? makeProgressNode(picture) : nullptr;
    if (node == nullptr)
    {
        // Without the picture there is nothing to wipe: go straight to the incoming scene
        // rather than leave the transition (and touch dispatch) stuck.
        finish();
        return;
    }
    // When the picture replaces the outgoing scene, the live scenes trade visibility so that the
    // incoming one shows wherever the picture is wiped away. The InOut kind captures the incoming
    // scene instead, so it skips this and the outgoing scene stays live beneath the growing
    // picture.
    if (m_sceneToBeModified == m_outScene.get())
    {
        swapVisibility();
    }
    const SGSize win = windowSize();
    node->setPosition(SGPoint(win.width / 2, win.height / 2));
    node->setAnchorPoint(SGPoint(0.5f, 0.5f));
    runTransitionAction(node, SGSequence::createWithTwoActions(
                                  SGProgressFromTo::create(m_duration, m_fromPercentage,
                                                           m_toPercentage),
                                  finishAction()));
    addChild(node, kProgressZOrder, kProgressTag);
}

void SGTransitionProgress::onExit()
{
    // No member holds the node, so the tag is the way to find it. After the early return in
    // onEnter no such child was added.
    removeChildByTag(kProgressTag, true);
    SGTransitionScene::onExit();
}

SGProgressTimer* SGTransitionProgress::makeProgressNode(SGRenderTexture* texture)
{
    return makeRadial(texture, false);
}

void SGTransitionProgress::setupProgress()
{
    m_sceneToBeModified = m_outScene.get();
    m_fromPercentage = 100.0f;
    m_toPercentage = 0.0f;
}

SGTransitionProgressRadialCCW* SGTransitionProgressRadialCCW::create(float duration,
                                                                     SGScene* scene)
{
    return createTransition<SGTransitionProgressRadialCCW>(duration, scene);
}

SGTransitionProgressRadialCW* SGTransitionProgressRadialCW::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionProgressRadialCW>(duration, scene);
}

SGProgressTimer* SGTransitionProgressRadialCW::makeProgressNode(SGRenderTexture* texture)
{
    return makeRadial(texture, true);
}

SGTransitionProgressHorizontal* SGTransitionProgressHorizontal::create(float duration,
                                                                       SGScene* scene)
{
    return createTransition<SGTransitionProgressHorizontal>(duration, scene);
}

SGProgressTimer* SGTransitionProgressHorizontal::makeProgressNode(SGRenderTexture* texture)
{
    // The midpoint lies on the right edge and only the width changes, so the remaining picture
    // draws back to the right and the incoming scene appears from the left.
    return makeBar(texture, SGPoint(1.0f, 0.0f), SGPoint(1.0f, 0.0f), 100.0f);
}

SGTransitionProgressVertical* SGTransitionProgressVertical::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionProgressVertical>(duration, scene);
}

SGProgressTimer* SGTransitionProgressVertical::makeProgressNode(SGRenderTexture* texture)
{
    // With the midpoint at height 0 and only the height changing, the remaining picture draws back
    // to the lower edge.
    return makeBar(texture, SGPoint(0.0f, 0.0f), SGPoint(0.0f, 1.0f), 100.0f);
}

SGTransitionProgressInOut* SGTransitionProgressInOut::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionProgressInOut>(duration, scene);
}

SGProgressTimer* SGTransitionProgressInOut::makeProgressNode(SGRenderTexture* texture)
{
    // The starting 0 matches m_fromPercentage in setupProgress; a timer built at 100 could show
    // the whole incoming picture before the first progress step.
    return makeBar(texture, SGPoint(0.5f, 0.5f), SGPoint(1.0f, 1.0f), 0.0f);
}

void SGTransitionProgressInOut::setupProgress()
{
    m_sceneToBeModified = m_inScene.get();
    m_fromPercentage = 0.0f;
    m_toPercentage = 100.0f;
}

SGTransitionProgressOutIn* SGTransitionProgressOutIn::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionProgressOutIn>(duration, scene);
}

SGProgressTimer* SGTransitionProgressOutIn::makeProgressNode(SGRenderTexture* texture)
{
    // Same centre and axes as the InOut kind, but starting full; the inherited setupProgress then
    // runs it from 100 to 0.
    return makeBar(texture, SGPoint(0.5f, 0.5f), SGPoint(1.0f, 1.0f), 100.0f);
}

} // namespace engine2d

/*
 * Runs two blends between scenes, each on a temporary layer added above them under a fixed tag. On
 * entering, the layer and its action sequence are built, and the sequence ends with the finish
 * action; on leaving, the layer is found again by its tag and removed. If a needed object cannot
 * be created, the transition finishes at once.
 */
#include "core/transitions/SGTransitionFade.h"

#include "core/actions/SGFadeIn.h"
#include "core/actions/SGFadeOut.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGSequence.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/transitions/create_transition.h"
#include "core/transitions/scene_capture.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// The tag and z-order of the layer a fading transition draws over its scenes.
constexpr int kFadeTag = static_cast<int>(0xFADEFADE);
constexpr int kFadeZOrder = 2;

} // namespace

SGTransitionFade* SGTransitionFade::create(float duration, SGScene* scene)
{
    return create(duration, scene, sgColor3B{});
}

SGTransitionFade* SGTransitionFade::create(float duration, SGScene* scene, const sgColor3B& color)
{
    return createTransition<SGTransitionFade>(duration, scene, color);
}

bool SGTransitionFade::initWithDuration(float duration, SGScene* scene)
{
    return initWithDuration(duration, scene, sgColor3B{});
}

bool SGTransitionFade::initWithDuration(float duration, SGScene* scene, const sgColor3B& color)
{
    if (!SGTransitionScene::initWithDuration(duration, scene))
    {
        return false;
    }
    // Alpha starts at 0, so the layer is invisible until the fade-in raises it.
    m_color = sgColor4B{color.r, color.g, color.b, 0};
    return true;
}

void SGTransitionFade::onEnter()
{
    SGTransitionScene::onEnter();
    SGLayerColor* layer = SGLayerColor::create(m_color);
    if (layer == nullptr)
    {
        finish();
        return;
    }
    // Hidden only once the layer exists, so the early finish above leaves the incoming scene's
    // visibility alone.
    m_inScene->setVisible(false);
    addChild(layer, kFadeZOrder, kFadeTag);
    const float half = m_duration / 2;
    // The scenes are swapped at the midpoint, when the layer is fully opaque and hides the change.
    // A duration of 1 second gives 0.5 seconds of fade-in, the swap, then 0.5 seconds of fade-out.
    runTransitionAction(layer, SGSequence::createWithActions(SGFadeIn::create(half),
                                                             swapVisibilityAction(),
                                                             SGFadeOut::create(half),
                                                             finishAction(), nullptr));
}

void SGTransitionFade::onExit()
{
    removeChildByTag(kFadeTag, false);
    SGTransitionScene::onExit();
}

SGTransitionCrossFade* SGTransitionCrossFade::create(float duration, SGScene* scene)
{
    return createTransition<SGTransitionCrossFade>(duration, scene);
}

void SGTransitionCrossFade::onEnter()
{
    SGTransitionScene::onEnter();
    SGLayerColor* layer = SGLayerColor::create(sgColor4B{0, 0, 0, 0});
    SGRenderTexture* inPicture = captureScene(m_inScene.get(), false);
    SGRenderTexture* outPicture = captureScene(m_outScene.get(), false);
    if (layer == nullptr || inPicture == nullptr || outPicture == nullptr)
    {
        // Without the pictures there is nothing to blend: go straight to the incoming scene
        // rather than leave the transition (and touch dispatch) stuck.
        finish();
        return;
    }
    // The incoming picture is added to what lies beneath it, while the outgoing one is weighted by
    // its alpha. With the outgoing opacity halfway down, the screen shows about half of each
    // picture.
    inPicture->getSprite()->setBlendFunc(sgBlendFunc{GL_ONE, GL_ONE});
    outPicture->getSprite()->setBlendFunc(sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    // The incoming picture goes in first, so the outgoing one is drawn over it.
    layer->addChild(inPicture);
    layer->addChild(outPicture);
    inPicture->getSprite()->setOpacity(255);
    outPicture->getSprite()->setOpacity(255);
    // Only the outgoing picture is animated: as it goes from 255 to 0 it uncovers the incoming
    // one, which stays at full opacity. The real scenes are swapped after the fade, just before
    // the finish.
    runTransitionAction(outPicture->getSprite(),
                        SGSequence::createWithActions(SGFadeTo::create(m_duration, 0),
                                                      swapVisibilityAction(), finishAction(),
                                                      nullptr));
    addChild(layer, kFadeZOrder, kFadeTag);
}

void SGTransitionCrossFade::onExit()
{
    removeChildByTag(kFadeTag, false);
    SGTransitionScene::onExit();
}

void SGTransitionCrossFade::draw()
{
}

} // namespace engine2d

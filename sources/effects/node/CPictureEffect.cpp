/*
 * Plays a picture animation with an optional start delay and a counted, timed or endless run.
 * play() starts it at once or through a timer, and startAnimation() builds the action on first use
 * and runs it on the sprite. The counted action, the play-time timer and stop() all lead to
 * finish(), which halts everything and then starts a replay left pending by replay(). The
 * animation and its action are held between runs for reuse until init() clears both or onExit()
 * drops the action.
 */
#include "effects/node/CPictureEffect.h"

#include "core/sprite_actions/SGAnimate.h"
#include "core/actions/SGCallFunc.h"
#include "core/actions/SGRepeat.h"
#include "core/actions/SGRepeatForever.h"
#include "core/actions/SGSequence.h"
#include "core/sprite_frames/SGAnimation.h"
#include "effects/data/CChildEffectData.h"
#include "effects/picani/CPicAniCache.h"
#include "effects/picani/CPicSprite.h"

#include <GLES2/gl2.h>

namespace qkfx
{

namespace
{

// Any other mode repeats endlessly, as does kPlayCounted with a loop below 1 or kPlayTimed without
// a positive playTime.
enum PlayMode : int32_t
{
    kPlayCounted = 1,
    kPlayTimed = 2,
};

} // namespace

CPictureEffect::CPictureEffect() : CChildEffect(kChildPicture)
{
}

CPictureEffect::~CPictureEffect() = default;

bool CPictureEffect::init(CChildEffectData* description)
{
    m_animationAction.reset();
    m_animation.reset();
    m_description = nullptr;
    m_playing = false;
    m_pendingReplay = false;
    if (m_container != nullptr)
    {
        m_container->removeFromParentAndCleanup(true);
        // The sprite was a child of the removed container, so the pointer is cleared and
        // startAnimation() makes a new one.
        m_sprite = nullptr;
    }
    m_container = engine2d::SGNode::create();
    addChild(m_container);
    // Colour and opacity must cascade through both this node and the container to reach the
    // sprite.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_container->setCascadeColorEnabled(true);
    m_container->setCascadeOpacityEnabled(true);
    // A refused description leaves an empty container and a null m_description, which makes play()
    // and replay() do nothing.
    if (description == nullptr || description->kind != kChildPicture)
    {
        return false;
    }
    m_description = static_cast<CPicEffectData*>(description);
    return true;
}

void CPictureEffect::play()
{
    if (m_description == nullptr)
    {
        return;
    }
    if (m_description->startFrame <= 0)
    {
        startAnimation();
    }
    else
    {
        scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CPictureEffect::onStartTime),
                             static_cast<float>(m_description->startFrame) * kEffectFrameSeconds);
    }
    runControls(*m_description);
    m_pendingReplay = false;
    m_playing = true;
}

void CPictureEffect::onStartTime(float /*seconds*/)
{
    startAnimation();
}

void CPictureEffect::onPlayTimeOver(float /*seconds*/)
{
    finish();
}

void CPictureEffect::startAnimation()
{
    const CPicEffectData& description = *m_description;
    if (!m_animationAction)
    {
        if (!m_animation)
        {
            m_animation.reset(CPicAniCache::getInstance()->animationByName(
                description.file.c_str(), description.firstPicture, description.lastPicture,
                description.frameRate));
            if (!m_animation)
            {
                return;
            }
        }
        engine2d::SGAnimate* animate = engine2d::SGAnimate::create(m_animation.get());
        // With loop 3 the pictures run three times, then the sequence calls finish().
        if (description.playMode == kPlayCounted && description.loop >= 1)
        {
            m_animationAction.reset(engine2d::SGSequence::createWithTwoActions(
                engine2d::SGRepeat::create(animate, static_cast<unsigned int>(description.loop)),
                engine2d::SGCallFunc::createWithTarget(
                    this, static_cast<engine2d::SEL_CallFunc>(&CPictureEffect::finish))));
        }
        else
        {
            if (description.playMode == kPlayTimed && description.playTime > 0.0f)
            {
                scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CPictureEffect::onPlayTimeOver),
                                     description.playTime);
            }
            m_animationAction.reset(engine2d::SGRepeatForever::create(animate));
        }
    }
    // The held action may still be running on the sprite, so it is stopped before it is run again.
    if (m_sprite != nullptr)
    {
        m_sprite->stopAllActions();
    }
    else
    {
        m_sprite = CPicSprite::create();
        m_container->addChild(m_sprite);
    }
    m_sprite->runAction(m_animationAction.get());
    m_sprite->setVisible(true);
    m_container->setPosition(description.x, description.y);
    m_sprite->setColor(description.color);
    static const engine2d::sgBlendFunc kBlends[] = {
        {GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
        {GL_ONE, GL_ONE},
        {GL_ZERO, GL_ONE},
        {GL_ZERO, GL_ZERO},
    };
    // Index 0 blends premultiplied alpha, 1 adds, 2 leaves the background as it is and 3 writes
    // zero. An index outside 0 to 3 keeps the sprite's current factors.
    if (description.alphaBlend >= 0 && description.alphaBlend <= 3)
    {
        m_sprite->setBlendFunc(kBlends[description.alphaBlend]);
    }
}

void CPictureEffect::finish()
{
    m_playing = false;
    if (m_container == nullptr)
    {
        return; // never initialised: nothing runs
    }
    if (m_sprite != nullptr)
    {
        m_sprite->stopAllActions();
        m_sprite->setVisible(false);
    }
    m_container->stopAllActions();
    stopAllActions();
    // This also cancels a start delay that has not run out, so a stopped effect does not appear
    // later.
    unscheduleAllCallbacks();
    // The replay comes last, because the stops above would cancel the actions and timers that
    // play() starts.
    if (m_pendingReplay)
    {
        m_pendingReplay = false;
        play();
    }
}

void CPictureEffect::stop()
{
    finish();
}

void CPictureEffect::pause()
{
    if (m_container == nullptr)
    {
        return;
    }
    if (m_sprite != nullptr)
    {
        m_sprite->pauseSchedulerAndActions();
    }
    m_container->pauseSchedulerAndActions();
    pauseSelf();
}

void CPictureEffect::resume()
{
    if (m_container == nullptr)
    {
        return;
    }
    if (m_sprite != nullptr)
    {
        m_sprite->resumeSchedulerAndActions();
    }
    m_container->resumeSchedulerAndActions();
    resumeSelf();
}

void CPictureEffect::replay()
{
    if (m_description == nullptr)
    {
        return;
    }
    // Only control actions stop here; a running picture animation goes on, and the new run waits
    // for finish(). The container needs no check, since init() makes it before it sets
    // m_description.
    stopAllActions();
    m_container->stopAllActions();
    if (!m_playing)
    {
        play();
    }
    else
    {
        runControls(*m_description);
        m_pendingReplay = true;
    }
}

void CPictureEffect::applyColor(const engine2d::sgColor3B& colour)
{
    // Before the first start there is no sprite and the colour is dropped; startAnimation() then
    // sets the description's own colour.
    if (m_sprite != nullptr)
    {
        m_sprite->setColor(colour);
    }
}

void CPictureEffect::applyOpacity(uint8_t opacity)
{
    if (m_sprite != nullptr)
    {
        m_sprite->setOpacity(opacity);
    }
}

void CPictureEffect::runControlAction(engine2d::SGAction* action, int32_t type)
{
    if (m_container == nullptr)
    {
        return;
    }
    if (type == kControlScale || type == kControlRotation)
    {
        m_container->runAction(action);
    }
    else
    {
        runAction(action);
    }
}

void CPictureEffect::onExit()
{
    m_animationAction.reset();
    finish();
    CChildEffect::onExit();
}

} // namespace qkfx

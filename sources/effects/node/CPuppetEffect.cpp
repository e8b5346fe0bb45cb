/*
 * Runs a whole nested effect as one child, with start and end times counted from play(). init()
 * makes the nested CEffectPuppet once and loads the described file into it, and play() sets the
 * timers that lead to startPlay() and stop(). The nested effect's play event comes back through
 * the member pointer it was given and reaches onNestedFinished(), which starts a replay that had
 * to wait.
 */
#include "effects/node/CPuppetEffect.h"

#include "effects/data/CChildEffectData.h"
#include "effects/node/CEffectPuppet.h"

namespace qkfx
{

void CEffectPuppet::firePlayEvent()
{
    // The base event goes out first, because the owner's callback can start the nested effect
    // again before it returns.
    CEffect::firePlayEvent();
    if (m_owner != nullptr && m_callback != nullptr)
    {
        (m_owner->*m_callback)();
    }
}

CPuppetEffect::CPuppetEffect() : CChildEffect(kChildPuppet)
{
}

bool CPuppetEffect::init(CChildEffectData* description)
{
    if (description == nullptr || description->kind != kChildPuppet)
    {
        return false;
    }
    m_description = static_cast<CPuppetData*>(description);
    if (m_nested == nullptr)
    {
        m_nested = new CEffectPuppet(this, &CPuppetEffect::onNestedFinished);
        addChild(m_nested);
        // The parent holds its own reference after addChild(), so the one from new is given up;
        // m_nested stays valid while the child is attached.
        m_nested->release();
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    m_nested->init(m_description->file.c_str(), nullptr, nullptr);
    return true;
}

void CPuppetEffect::play()
{
    if (m_description == nullptr)
    {
        return;
    }
    // Timers left from an earlier play would start or stop this one at the wrong time.
    unscheduleAllCallbacks();
    if (m_description->startFrame < 1)
    {
        startPlay();
    }
    else
    {
        scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CPuppetEffect::onStartTime),
                             static_cast<float>(m_description->startFrame) * kEffectFrameSeconds);
    }
    // The end is counted from play(), not from the start frame: startFrame 10 and endFrame 40
    // leave 30 frames of playing. An endFrame of 0 or less sets no timer.
    if (m_description->endFrame > 0)
    {
        scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CPuppetEffect::onEndTime),
                             static_cast<float>(m_description->endFrame) * kEffectFrameSeconds);
    }
    runControls(*m_description);
    m_pendingReplay = false;
}

void CPuppetEffect::onStartTime(float /*seconds*/)
{
    startPlay();
}

void CPuppetEffect::onEndTime(float /*seconds*/)
{
    stop();
}

void CPuppetEffect::startPlay()
{
    if (m_nested == nullptr || m_description == nullptr)
    {
        return;
    }
    m_nested->play(m_description->loop);
    m_nested->setPosition(m_description->offsetX, m_description->offsetY);
    const engine2d::sgColor3B white{255, 255, 255};
    if (!(m_description->color == white))
    {
        m_nested->setColor(m_description->color);
    }
}

void CPuppetEffect::stop()
{
    stopAllActions();
    unscheduleAllCallbacks();
    if (m_nested != nullptr)
    {
        m_nested->stop();
        m_nested->stopAllActions();
    }
}

void CPuppetEffect::pause()
{
    pauseSelf();
    if (m_nested != nullptr)
    {
        m_nested->pause();
    }
}

void CPuppetEffect::resume()
{
    resumeSelf();
    if (m_nested != nullptr)
    {
        m_nested->resume();
    }
}

void CPuppetEffect::replay()
{
    stopAllActions();
    // If the start delay is still running and nothing plays yet, play() drops the old timers and
    // the delay begins again.
    if (m_nested != nullptr && !m_nested->isPlaying())
    {
        play();
    }
    else
    {
        m_pendingReplay = true;
        if (m_description != nullptr)
        {
            runControls(*m_description);
        }
    }
}

void CPuppetEffect::onNestedFinished()
{
    if (m_pendingReplay)
    {
        play();
        m_pendingReplay = false;
    }
}

void CPuppetEffect::applyColor(const engine2d::sgColor3B& colour)
{
    if (m_nested != nullptr)
    {
        m_nested->setColor(colour);
    }
}

void CPuppetEffect::applyOpacity(uint8_t opacity)
{
    if (m_nested != nullptr)
    {
        m_nested->setChildrenOpacity(opacity);
    }
}

void CPuppetEffect::runControlAction(engine2d::SGAction* action, int32_t type)
{
    // Acting on the nested effect leaves its offset from this node unscaled and unrotated.
    if (type == kControlScale || type == kControlRotation)
    {
        if (m_nested != nullptr)
        {
            m_nested->runAction(action);
        }
    }
    else
    {
        runAction(action);
    }
}

} // namespace qkfx

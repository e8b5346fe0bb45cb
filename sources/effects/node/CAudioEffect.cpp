/*
 * Plays the description's sound through the shared audio engine, at once or after a scheduled
 * delay, each time the owning effect starts a period and calls replay.
 */
#include "effects/node/CAudioEffect.h"

#include "effects/data/CChildEffectData.h"
#include "sound/SimpleAudioEngine.h"

namespace qkfx
{

CAudioEffect::CAudioEffect() : CChildEffect(kChildAudio)
{
}

bool CAudioEffect::init(CChildEffectData* description)
{
    if (description == nullptr || description->kind != kChildAudio)
    {
        return false;
    }
    m_description = static_cast<CAudioData*>(description);
    return true;
}

void CAudioEffect::play()
{
    if (m_description == nullptr)
    {
        return;
    }
    // Frame 0 or less starts at once; frame 15 waits 15 / 30 = 0.5 s.
    if (m_description->startFrame < 1)
    {
        startPlay();
    }
    else
    {
        scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CAudioEffect::onStartTime),
                             static_cast<float>(m_description->startFrame) * kEffectFrameSeconds);
    }
    m_pendingReplay = false;
}

void CAudioEffect::onStartTime(float /*seconds*/)
{
    startPlay();
}

void CAudioEffect::startPlay()
{
    // A description without a file name stays silent.
    if (m_description != nullptr && !m_description->file.empty())
    {
        sound::SimpleAudioEngine::sharedEngine()->playEffect(m_description->file.c_str(), false);
    }
}

void CAudioEffect::pause()
{
    // Holds back a start that is still waiting in the scheduler.
    pauseSelf();
}

void CAudioEffect::resume()
{
    resumeSelf();
}

void CAudioEffect::replay()
{
    play();
}

} // namespace qkfx

/*
 * Turns elapsed seconds into progress through a pass of frames. An accepted update stores that
 * progress as a fraction of the pass and then calls handleProgress, where a derived class acts on
 * it. The playback calls only set the flags and counters that later updates read.
 */
#include "extension/armature/animation/SGProcessBase.h"

#include "extension/armature/animation/frame_index.h"

#include <cmath>

namespace engine2d::extension
{

void SGProcessBase::play(int durationTo, int /*durationTween*/, int /*loop*/, int tweenEasing)
{
    m_isComplete = false;
    m_isPaused = false;
    m_isPlaying = true;
    m_currentFrame = 0.0f;
    m_passFrames = durationTo;
    m_tweenEasing = tweenEasing;
}

void SGProcessBase::pause()
{
    m_isPaused = true;
    m_isPlaying = false;
}

void SGProcessBase::resume()
{
    // The completed flag is left alone, so calling this after stop does not set the clock moving
    // again.
    m_isPaused = false;
    m_isPlaying = true;
}

void SGProcessBase::stop()
{
    m_isComplete = true;
    m_isPlaying = false;
}

void SGProcessBase::update(float dt)
{
    if (m_isComplete || m_isPaused)
    {
        return;
    }
    // A stalled frame (longer than a second) is dropped rather than played in one jump.
    if (m_rawDuration <= 0 || dt > 1.0f)
    {
        return;
    }
    if (m_passFrames <= 0)
    {
        m_currentPercent = 1.0f;
        m_currentFrame = 0.0f;
    }
    else
    {
        m_currentFrame += m_processScale * (dt / m_animationInterval);
        // The fraction is taken before the wrap so that it can pass 1: frame 9.5 of 10 plus one
        // frame gives 1.05 and leaves 0.5 as the current frame.
        m_currentPercent = m_currentFrame / static_cast<float>(m_passFrames);
        m_currentFrame = std::fmod(m_currentFrame, static_cast<float>(m_passFrames));
    }
    handleProgress();
}

int SGProcessBase::computeFrameIndex()
{
    m_currentFrameIndex =
        frameIndexOf(m_currentPercent * (static_cast<float>(m_rawDuration) - 1.0f));
    return m_currentFrameIndex;
}

void SGProcessBase::seekFrame(int frameIndex)
{
    // Seeking skips the blend-in pass.
    if (m_loopType == LOOP_NONE)
    {
        m_loopType = LOOP_DONE;
    }
    else if (m_loopType == LOOP_TO_FRONT)
    {
        m_loopType = LOOP_FRONT;
    }
    m_currentFrameIndex = frameIndex;
    m_passFrames = m_durationTween;
}

void SGProcessBase::handleProgress()
{
}

} // namespace engine2d::extension

#pragma once

#include "core/base/SGObject.h"

namespace engine2d::extension
{

// Loop states of a frame clock; negative values are the blend-in (or single-frame) passes.
enum AnimationType
{
    LOOP_SINGLE_FRAME = -4,
    LOOP_NONE = -3,
    LOOP_TO_FRONT = -2,
    LOOP_TO_BACK = -1,
    LOOP_FRONT = 0,
    LOOP_BACK = 1,
    LOOP_DONE = 2,
};

// Seconds per editor frame.
inline constexpr float kArmatureFrameInterval = 1.0f / 60.0f;

// The frame clock shared by the armature animation and the bone tweens: turns seconds into
// editor frames, tracks the progress of the current pass and its loop state.
class SGProcessBase : public SGObject
{
public:
    SGProcessBase() = default;

    // Advances the clock; a step longer than one second is dropped.
    void update(float dt) override;

    virtual void play(int durationTo, int durationTween, int loop, int tweenEasing);
    virtual void pause();
    virtual void resume();
    virtual void stop();
    virtual int computeFrameIndex();
    virtual void seekFrame(int frameIndex);
    // Called after each clock step; the base does nothing.
    virtual void handleProgress();

    virtual float getProcessScale() const { return m_processScale; }
    virtual void setProcessScale(float scale) { m_processScale = scale; }
    virtual bool isPaused() const { return m_isPaused; }
    virtual void setPaused(bool paused) { m_isPaused = paused; }
    virtual bool isComplete() const { return m_isComplete; }
    virtual void setComplete(bool complete) { m_isComplete = complete; }
    virtual bool isPlaying() const { return m_isPlaying; }
    virtual void setPlaying(bool playing) { m_isPlaying = playing; }
    virtual float getCurrentPercent() const { return m_currentPercent; }
    virtual void setCurrentPercent(float percent) { m_currentPercent = percent; }
    virtual int getRawDuration() const { return m_rawDuration; }
    virtual void setRawDuration(int duration) { m_rawDuration = duration; }
    virtual int getLoopType() const { return m_loopType; }
    virtual void setLoopType(int loopType) { m_loopType = loopType; }
    virtual int getTweenEasing() const { return m_tweenEasing; }
    virtual void setTweenEasing(int easing) { m_tweenEasing = easing; }

    float getCurrentFrame() const { return m_currentFrame; }
    int getCurrentFrameIndex() const { return m_currentFrameIndex; }
    int getPassFrames() const { return m_passFrames; }
    int getDurationTween() const { return m_durationTween; }

protected:
    float m_processScale = 1.0f;
    bool m_isPaused = true;
    bool m_isComplete = true;
    bool m_isPlaying = false;
    float m_currentPercent = 0.0f;
    int m_rawDuration = 0;
    int m_loopType = LOOP_BACK;
    int m_tweenEasing = 0;
    int m_durationTween = 0;
    float m_currentFrame = 0.0f;
    int m_currentFrameIndex = 0;
    int m_passFrames = 0;
    float m_animationInterval = kArmatureFrameInterval;
};

} // namespace engine2d::extension

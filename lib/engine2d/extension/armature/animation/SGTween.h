#pragma once

#include "core/base/Retained.h"
#include "extension/armature/animation/SGProcessBase.h"

namespace engine2d::extension
{

class SGArmatureAnimation;
class SGBone;
class SGFrameData;
class SGMovementBoneData;

// Animates one bone through the key frames of its track in the current movement: a blend-in
// from the current pose, then eased interpolation between neighbouring key frames written into
// the bone's tween data, with display, z order, blend and frame events at key frames.
class SGTween : public SGProcessBase
{
public:
    SGTween() = default;

    // Autoreleased.
    static SGTween* create(SGBone* bone);
    virtual bool init(SGBone* bone);

    void handleProgress() override;

    // A track without key frames is refused with a log line.
    virtual void play(SGMovementBoneData* data, int durationTo, int durationTween, int loop,
                      int tweenEasing);
    using SGProcessBase::play;
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    virtual void setAnimation(SGArmatureAnimation* animation) { m_animation = animation; }
    virtual SGArmatureAnimation* getAnimation() const { return m_animation; }
    virtual void setMovementBoneData(SGMovementBoneData* data) { m_movementBoneData = data; }
    virtual SGMovementBoneData* getMovementBoneData() const { return m_movementBoneData; }

protected:
    virtual float seekKeyFrames(float percent);
    virtual void setTweenRange(SGFrameData* from, SGFrameData* to, bool limit);
    virtual SGFrameData* applyTween(float percent, SGFrameData* node);
    virtual void applyTweenColor(float percent, SGFrameData* node);
    virtual void enterKeyFrame(SGFrameData* frame);

private:
    SGFrameData* frameAt(int index) const;
    void resetKeyFrameSearch();
    // Raises the key frame's event, when it names one, unless the animation ignores them.
    void raiseFrameEvent(const SGFrameData& frame, float playedTime);
    // A track that completes, or ends a pass of its loop, has played to its end: key frames
    // past the last played frame, which the search never enters, raise their events then.
    void raiseEventsPastTheEnd();

    SGMovementBoneData* m_movementBoneData = nullptr;
    SGFrameData* m_tweenData = nullptr;
    Retained<SGFrameData> m_from;
    Retained<SGFrameData> m_between;
    SGBone* m_bone = nullptr;
    int m_frameTweenEasing = 0;
    int m_betweenDuration = 0;
    int m_totalDuration = 0;
    int m_fromIndex = 0;
    int m_toIndex = 0;
    SGArmatureAnimation* m_animation = nullptr;
    bool m_isPassLastFrame = false;
};

} // namespace engine2d::extension

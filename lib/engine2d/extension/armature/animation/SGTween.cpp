/*
 * Interpolates a bone's pose between the key frames of one track and writes it into the tween data
 * shared with the bone. Starting a track prepares a blend-in and applies its first pose; an
 * accepted clock step then reaches handleProgress, which moves the loop state on, has
 * seekKeyFrames find the surrounding key frames and the eased fraction between them, and hands
 * that fraction to applyTween. The start pose and the difference to the target live in m_from and
 * m_between, so setTweenRange must fill them before applyTween reads them. Entering a key frame
 * can also start a movement on a child armature.
 */
#include "extension/armature/animation/SGTween.h"

#include "core/log/SGLog.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTweenEasing.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/animation/frame_index.h"
#include "extension/armature/armature_constants.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{

SGTween* SGTween::create(SGBone* bone)
{
    auto* tween = new SGTween();
    tween->init(bone);
    tween->autorelease();
    return tween;
}

bool SGTween::init(SGBone* bone)
{
    m_from = Retained<SGFrameData>::adopt(new SGFrameData());
    m_between = Retained<SGFrameData>::adopt(new SGFrameData());
    m_bone = bone;
    m_tweenData = bone->getTweenData();
    m_tweenData->displayIndex = -1;
    // Read once here: a bone that belongs to no armature yet leaves this null, and raiseFrameEvent
    // then raises nothing until setAnimation supplies one.
    m_animation = bone->getArmature() ? bone->getArmature()->getAnimation() : nullptr;
    return true;
}

SGFrameData* SGTween::frameAt(int index) const
{
    return static_cast<SGFrameData*>(m_movementBoneData->frameList.objectAtIndex(index));
}

// Leaves an empty interval at 0, which no played time lies in, so the next seekKeyFrames has to
// search, starting from the first key frame.
void SGTween::resetKeyFrameSearch()
{
    m_betweenDuration = 0;
    m_totalDuration = 0;
    m_fromIndex = 0;
    m_toIndex = 0;
}

void SGTween::play(SGMovementBoneData* data, int durationTo, int durationTween, int loop,
                   int tweenEasing)
{
    if (data == nullptr || data->frameList.count() == 0)
    {
        SGLogError("tween of bone \"%s\": a track without key frames cannot play",
                    m_bone ? m_bone->getName().c_str() : "");
        return;
    }
    SGProcessBase::play(durationTo, durationTween, loop, tweenEasing);
    m_loopType = loop != 0 ? LOOP_TO_FRONT : LOOP_NONE;
    resetKeyFrameSearch();

    // Compared before the member is overwritten. Without a loop delay, a changed track of several
    // key frames can blend in from the current pose, while a replay of the same one starts at its
    // first key frame.
    const bool isNewTrack = data != m_movementBoneData;
    m_movementBoneData = data;
    m_rawDuration = frameIndexOf(data->duration);

    SGFrameData* next = frameAt(0);
    // Gives the current pose the same visibility as the first key frame, so setTweenRange blends
    // between the two instead of jumping.
    m_tweenData->displayIndex = next->displayIndex;
    // The tween data stays relative to the rest pose: the bone adds the rest pose into its own
    // composed values, so the tween data is never shifted here.

    if (m_rawDuration == 0 || data->frameList.count() == 1)
    {
        m_loopType = LOOP_SINGLE_FRAME;
        setTweenRange(durationTo == 0 ? next : m_tweenData, next, true);
        // Clears an EASE_FROM_DATA left by an earlier track, which would keep handleProgress from
        // applying the pose.
        m_frameTweenEasing = 0;
    }
    else
    {
        m_durationTween = frameIndexOf(static_cast<float>(durationTween) * data->scale);
        if (loop != 0 && data->delay != 0.0f)
        {
            const float q = seekKeyFrames(1.0f - data->delay);
            // Overwrites the difference with the pose at the delayed start, reading each field
            // before replacing it, so that m_between can serve as the blend-in target. A delay of
            // 0.25 makes that the pose at 0.75 of the track.
            applyTween(q, m_between.get());
            setTweenRange(m_tweenData, m_between.get(), true);
        }
        else if (isNewTrack && durationTo != 0)
        {
            setTweenRange(m_tweenData, next, true);
        }
        else
        {
            setTweenRange(next, next, true);
        }
    }
    applyTween(0.0f, nullptr);
}

void SGTween::gotoAndPlay(int frameIndex)
{
    SGProcessBase::seekFrame(frameIndex);
    resetKeyFrameSearch();
    m_isPlaying = true;
    m_isPaused = false;
    m_isComplete = false;
    const int span = m_rawDuration > 1 ? m_rawDuration - 1 : 0;
    // With a raw duration of 11, frame 5 gives 5 / 10 = 0.5, and a pass of 20 frames goes on from
    // frame 10. A duration of 0 or 1 leaves no span to divide by and starts at 0.
    m_currentPercent = span > 0 ? static_cast<float>(m_currentFrameIndex) / span : 0.0f;
    m_currentFrame = static_cast<float>(m_passFrames) * m_currentPercent;
}

void SGTween::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    // Has to come second, because gotoAndPlay clears the paused flag.
    pause();
}

void SGTween::handleProgress()
{
    float p = m_currentPercent;
    bool hasCompleted = false;
    bool hasEndedPass = false;
    auto complete = [&]() {
        m_currentPercent = 1.0f;
        m_isComplete = true;
        m_isPlaying = false;
        p = 1.0f;
        hasCompleted = true;
    };
    if (p >= 1.0f)
    {
        switch (m_loopType)
        {
        case LOOP_SINGLE_FRAME:
            m_currentPercent = 1.0f;
            m_isPlaying = false;
            p = 1.0f;
            break;
        case LOOP_NONE:
            m_loopType = LOOP_DONE;
            if (m_durationTween <= 0)
            {
                complete();
                break;
            }
            // Carries the overshoot of the blend-in into the main pass: 1.05 of a 10-frame
            // blend-in is half a frame too far, which is 0.025 of a 20-frame pass.
            p = (p - 1.0f) * static_cast<float>(m_passFrames) / m_durationTween;
            m_currentPercent = p;
            if (p >= 1.0f)
            {
                complete();
                break;
            }
            m_passFrames = m_durationTween;
            m_currentFrame = p * static_cast<float>(m_durationTween);
            resetKeyFrameSearch();
            break;
        case LOOP_DONE:
            complete();
            break;
        case LOOP_TO_FRONT:
            m_loopType = LOOP_FRONT;
            m_passFrames = std::max(m_durationTween, 1);
            if (m_movementBoneData->delay != 0.0f)
            {
                // A delay of 0.25 with a pass of 40 frames starts at frame 30, a fraction of 0.75.
                m_currentFrame = (1.0f - m_movementBoneData->delay) * m_passFrames;
                p = m_currentPercent = m_currentFrame / m_passFrames;
            }
            else
            {
                p = m_currentPercent = m_currentFrame = 0.0f;
            }
            resetKeyFrameSearch();
            break;
        default:
            // A pass of the loop ends: its search finishes at its last played frame, and the
            // next pass searches again from the first key frame.
            m_currentFrame = std::fmod(m_currentFrame, static_cast<float>(m_passFrames));
            p = 1.0f;
            hasEndedPass = true;
            break;
        }
    }
    if (p < 1.0f)
    {
        if (m_loopType < 0)
        {
            // The blend-in eases out.
            p = static_cast<float>(std::sin(p * kArmaturePiDouble / 2.0));
            m_currentPercent = p;
        }
        else
        {
            // A blend-in that ended in this step already has a non-negative loop type, so the rest
            // of the step is played on the key frames.
            p = seekKeyFrames(p);
        }
    }
    else if (m_loopType >= 0)
    {
        p = seekKeyFrames(p);
    }
    if (hasCompleted || hasEndedPass)
    {
        raiseEventsPastTheEnd();
    }
    if (hasEndedPass)
    {
        resetKeyFrameSearch();
    }
    // A key frame with EASE_FROM_DATA is not interpolated; the tween data keeps its values while
    // that key frame is current.
    if (m_frameTweenEasing != EASE_FROM_DATA)
    {
        applyTween(p, nullptr);
    }
}

float SGTween::seekKeyFrames(float percent)
{
    const int length = static_cast<int>(m_movementBoneData->frameList.count());
    if (percent > 1.0f && m_movementBoneData->delay != 0.0f)
    {
        percent = std::fmod(percent, 1.0f);
    }
    const float playedTime = percent * (static_cast<float>(m_rawDuration) - 1.0f);

    // While the time stays inside the interval found last, the search is skipped and no key frame
    // is entered again.
    if (playedTime < m_totalDuration || playedTime >= m_totalDuration + m_betweenDuration)
    {
        SGFrameData* first = frameAt(0);
        SGFrameData* last = frameAt(length - 1);
        if (playedTime < first->frameID)
        {
            setTweenRange(first, first, true);
            return m_currentPercent;
        }
        if (playedTime >= last->frameID)
        {
            // The first time past the last key frame still goes through the search, so that its
            // event is raised; after that its pose is only held.
            if (m_isPassLastFrame)
            {
                setTweenRange(last, last, true);
                return m_currentPercent;
            }
            m_isPassLastFrame = true;
        }
        else
        {
            m_isPassLastFrame = false;
        }

        SGFrameData* from = nullptr;
        SGFrameData* to = nullptr;
        // The search only moves forward (wrapping), so every key frame passed since the last
        // search raises its event; it ends after at most one lap.
        for (int steps = 0; steps <= length; ++steps)
        {
            // With key frames at 0, 4 and 10 and a played time of 6, a fresh search enters 0, then
            // 4, and stops there; the fraction becomes (6 - 4) / 6, about 0.33.
            m_fromIndex = m_toIndex;
            from = frameAt(m_fromIndex);
            m_totalDuration = from->frameID;
            m_toIndex = m_fromIndex + 1 >= length ? 0 : m_fromIndex + 1;
            to = frameAt(m_toIndex);
            raiseFrameEvent(*from, playedTime);
            // The last key frame is followed by the first, so the range test below cannot end the
            // search there.
            if (playedTime == from->frameID || (m_isPassLastFrame && m_fromIndex == length - 1))
            {
                break;
            }
            if (!(playedTime < from->frameID || playedTime >= to->frameID))
            {
                break;
            }
        }
        m_betweenDuration = to->frameID - from->frameID;
        m_frameTweenEasing = from->tweenEasing;
        setTweenRange(from, to, false);
    }

    // Past the last key frame the interval wraps and its length is negative: a last key frame at
    // 8, a first at 0 and a time of 10 give 2 / -8 = -0.25, which the clamp turns into 0, so the
    // last pose holds.
    float result = m_betweenDuration == 0
                       ? 0.0f
                       : (playedTime - m_totalDuration) / static_cast<float>(m_betweenDuration);
    // Key frames out of order would take the progress outside the interval.
    result = std::clamp(result, 0.0f, 1.0f);
    // The key frame's own easing takes precedence; 0 falls back to the one given to play.
    const int easing = m_frameTweenEasing != 0 ? m_frameTweenEasing : m_tweenEasing;
    if (easing != 0 && easing != EASE_FROM_DATA && !m_isPassLastFrame)
    {
        result = SGTweenEasing::ease(result, easing, m_from->easingParams.get(),
                                     m_from->easingParamNumber);
    }
    return result;
}

void SGTween::raiseFrameEvent(const SGFrameData& frame, float playedTime)
{
    if (!frame.strEvent.empty() && m_animation != nullptr && !m_animation->isIgnoreFrameEvent())
    {
        m_animation->frameEvent(m_bone, frame.strEvent.c_str(), frame.frameID,
                                frameIndexOf(playedTime));
    }
}

void SGTween::raiseEventsPastTheEnd()
{
    // The search plays frames 0 to raw duration - 1; a key frame the file puts at the raw
    // duration (the movement's length) or later marks the end.
    const float lastPlayedFrame = static_cast<float>(m_rawDuration) - 1.0f;
    const unsigned int count = m_movementBoneData->frameList.count();
    for (unsigned int i = 0; i < count; ++i)
    {
        const SGFrameData* frame = frameAt(static_cast<int>(i));
        // With a raw duration of 10 the last played frame is 9, so a key frame at 10 is raised
        // here and one at 9 is left to the search.
        if (static_cast<float>(frame->frameID) > lastPlayedFrame)
        {
            raiseFrameEvent(*frame, lastPlayedFrame);
        }
    }
}

void SGTween::setTweenRange(SGFrameData* from, SGFrameData* to, bool limit)
{
    const bool fromHidden = from->displayIndex < 0;
    const bool toHidden = to->displayIndex < 0;
    if (fromHidden && !toHidden)
    {
        // The bone jumps to the visible frame.
        m_from->copy(to);
        m_between->subtract(to, to, limit);
    }
    else if (!fromHidden && toHidden)
    {
        // The bone holds the visible frame.
        m_from->copy(from);
        m_between->subtract(to, to, limit);
    }
    else
    {
        m_from->copy(from);
        m_between->subtract(from, to, limit);
    }
    if (!from->isTween)
    {
        m_tweenData->copy(from);
        // The tween data can be the start of the next blend-in, and a false value copied into
        // m_from would make applyTween hold that blend-in at its first pose.
        m_tweenData->isTween = true;
    }
    enterKeyFrame(from);
}

void SGTween::enterKeyFrame(SGFrameData* frame)
{
    if (frame == nullptr)
    {
        return;
    }
    SGDisplayManager* displays = m_bone->getDisplayManager();
    // A forced display is left as it is, while z order, blend function and child movement still
    // follow the key frame.
    if (!displays->isForceChangeDisplay())
    {
        displays->changeDisplayWithIndex(frame->displayIndex, false);
    }
    m_tweenData->zOrder = frame->zOrder;
    m_bone->updateZOrder();
    m_bone->setBlendFunc(frame->blendFunc);
    SGArmature* child = m_bone->getChildArmature();
    if (child != nullptr && !frame->strMovement.empty())
    {
        child->getAnimation()->play(frame->strMovement.c_str());
    }
}

SGFrameData* SGTween::applyTween(float percent, SGFrameData* node)
{
    if (node == nullptr)
    {
        node = m_tweenData;
    }
    if (!m_from->isTween)
    {
        // A key frame that does not tween holds its pose until the next one is entered.
        percent = 0.0f;
    }
    node->x = m_from->x + percent * m_between->x;
    node->y = m_from->y + percent * m_between->y;
    node->scaleX = m_from->scaleX + percent * m_between->scaleX;
    node->scaleY = m_from->scaleY + percent * m_between->scaleY;
    node->skewX = m_from->skewX + percent * m_between->skewX;
    node->skewY = m_from->skewY + percent * m_between->skewY;
    m_bone->setTransformDirty(true);
    if (m_between->isUseColorInfo)
    {
        applyTweenColor(percent, node);
    }
    return node;
}

void SGTween::applyTweenColor(float percent, SGFrameData* node)
{
    // The cast drops the fraction: 10 plus 0.25 of a difference of 5 is 11.25, stored as 11.
    node->a = static_cast<int>(m_from->a + percent * m_between->a);
    node->r = static_cast<int>(m_from->r + percent * m_between->r);
    node->g = static_cast<int>(m_from->g + percent * m_between->g);
    node->b = static_cast<int>(m_from->b + percent * m_between->b);
    m_bone->updateColor();
}

} // namespace engine2d::extension

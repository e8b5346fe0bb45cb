/*
 * Plays the movements of an armature by driving one tween for each bone that has key frames. play
 * resolves its arguments against the movement's data and rebuilds m_tweenList; update then
 * advances this process and those tweens, while handleProgress leads from the lead-in to the
 * movement proper and on to a loop, an end or the next list entry. Events are queued along the way
 * and reach the listeners at the end of update. An armature must be bound and animation data set
 * before play can start anything.
 */
#include "extension/armature/animation/SGArmatureAnimation.h"

#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/animation/SGTween.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{

// Unbinding takes this out of the armature's list, which would otherwise keep a pointer to a
// destroyed animation.
SGArmatureAnimation::~SGArmatureAnimation()
{
    bindArmature(nullptr);
}

SGArmatureAnimation* SGArmatureAnimation::create(SGArmature* armature)
{
    auto* animation = new SGArmatureAnimation();
    animation->init(armature);
    animation->autorelease();
    return animation;
}

bool SGArmatureAnimation::init(SGArmature* armature)
{
    bindArmature(armature);
    m_isInitialised = armature != nullptr;
    m_tweenList = Retained<SGArray>::adopt(new SGArray());
    return true;
}

void SGArmatureAnimation::bindArmature(SGArmature* armature)
{
    if (armature == m_armature)
    {
        return;
    }
    if (m_armature != nullptr)
    {
        // The armature keeps plain pointers back to the animations bound to it, so the old binding
        // has to be undone before a new one is made.
        std::vector<SGArmatureAnimation*>& naming = m_armature->m_animationsNamingThisArmature;
        naming.erase(std::remove(naming.begin(), naming.end(), this), naming.end());
    }
    m_tweenList->removeAllObjects();
    m_armature = armature;
    if (armature != nullptr)
    {
        armature->m_animationsNamingThisArmature.push_back(this);
    }
}

void SGArmatureAnimation::setAnimationData(SGAnimationData* data)
{
    if (data != m_animationData.get())
    {
        m_animationData.reset(data);
    }
}

int SGArmatureAnimation::getMovementCount() const
{
    return m_animationData ? m_animationData->getMovementCount() : 0;
}

std::string SGArmatureAnimation::getCurrentMovementID() const
{
    return m_isComplete ? std::string() : m_movementID;
}

void SGArmatureAnimation::setSpeedScale(float scale)
{
    if (scale == m_speedScale)
    {
        return;
    }
    m_speedScale = scale;
    m_processScale = m_movementData ? scale * m_movementData->scale : scale;
    if (m_armature == nullptr)
    {
        return;
    }
    // Every bone's tween is set, not just those in m_tweenList, and a child armature takes over
    // the product as its process scale.
    for (SGBone* bone : m_armature->getBones())
    {
        bone->getTween()->setProcessScale(m_processScale);
        if (SGArmature* child = bone->getChildArmature())
        {
            child->getAnimation()->setProcessScale(m_processScale);
        }
    }
}

void SGArmatureAnimation::pause()
{
    for (SGObject* tween : *m_tweenList)
    {
        static_cast<SGTween*>(tween)->pause();
    }
    SGProcessBase::pause();
}

void SGArmatureAnimation::resume()
{
    for (SGObject* tween : *m_tweenList)
    {
        static_cast<SGTween*>(tween)->resume();
    }
    SGProcessBase::resume();
}

void SGArmatureAnimation::stop()
{
    for (SGObject* tween : *m_tweenList)
    {
        static_cast<SGTween*>(tween)->stop();
    }
    // With the list empty, update and resume reach no tween until the next play fills it again.
    m_tweenList->removeAllObjects();
    SGProcessBase::stop();
}

void SGArmatureAnimation::play(const char* name, int durationTo, int durationTween, int loop,
                               int tweenEasing)
{
    // A script may keep the animation after its armature died: there are no bones to play.
    if (m_armature == nullptr)
    {
        SGLogWarning("armature animation: play refused movement \"%s\": the animation has no "
                     "armature",
                     name ? name : "(null)");
        return;
    }
    SGMovementData* movement =
        (m_animationData && name != nullptr) ? m_animationData->getMovement(name) : nullptr;
    if (movement == nullptr)
    {
        SGLogError("armature animation: no movement \"%s\" in animation \"%s\"",
                    name ? name : "(null)", m_animationData ? m_animationData->name.c_str() : "");
        return;
    }
    m_movementData = movement;
    m_rawDuration = movement->duration;
    m_movementID = name;
    m_processScale = m_speedScale * movement->scale;

    durationTo = durationTo == -1 ? movement->durationTo : durationTo;
    // -1 stands for the movement's own value. The test for 0 has to follow, since a 0 from the
    // data also means the full length: duration 40 with durationTween -1 and a stored 0 gives 40.
    durationTween = durationTween == -1 ? movement->durationTween : durationTween;
    durationTween = durationTween == 0 ? movement->duration : durationTween;
    tweenEasing = tweenEasing == EASE_FROM_DATA ? movement->tweenEasing : tweenEasing;
    loop = loop < 0 ? (movement->loop ? 1 : 0) : loop;

    // A direct play leaves the movement list; advanceMovementList sets the flag again after its
    // own call.
    m_isOnMovementList = false;
    SGProcessBase::play(durationTo, durationTween, loop, tweenEasing);

    if (m_rawDuration == 0)
    {
        // Duration 0 leaves nothing to run after the lead-in: handleProgress then completes the
        // movement without a MOVEMENT_START.
        m_loopType = LOOP_SINGLE_FRAME;
    }
    else
    {
        // Both types stand for the lead-in phase; handleProgress replaces them with LOOP_FRONT or
        // LOOP_DONE when it is over.
        m_loopType = loop != 0 ? LOOP_TO_FRONT : LOOP_NONE;
        m_durationTween = durationTween;
    }

    m_tweenList->removeAllObjects();
    std::string untrackedBones;
    for (SGBone* bone : m_armature->getBones())
    {
        SGMovementBoneData* boneData = movement->getMovementBoneData(bone->getName());
        SGTween* tween = bone->getTween();
        // A bone with key frames has its tween listed and started. One without is hidden and its
        // tween stopped, unless the bone ignores movement data: then its display and tween stay as
        // they are, and this animation does not update that tween.
        if (boneData != nullptr && boneData->frameList.count() > 0)
        {
            m_tweenList->addObject(tween);
            boneData->duration = static_cast<float>(movement->duration);
            tween->play(boneData, durationTo, durationTween, loop, tweenEasing);
            tween->setProcessScale(m_processScale);
            if (SGArmature* child = bone->getChildArmature())
            {
                child->getAnimation()->setProcessScale(m_processScale);
            }
        }
        else if (!bone->getIgnoreMovementBoneData())
        {
            bone->changeDisplayWithIndex(-1, false);
            tween->stop();
            untrackedBones += (untrackedBones.empty() ? "\"" : ", \"") + bone->getName() + "\"";
        }
    }
    // Hiding them is how movements leave bones out; said once per movement, since a file
    // that forgets a bone's track shows it as a bone that vanishes.
    if (!untrackedBones.empty() && !movement->hasReportedUntrackedBones)
    {
        movement->hasReportedUntrackedBones = true;
        SGLogWarning("armature \"%s\": movement \"%s\" has no key frames for the bones %s: they "
                    "are hidden while it plays",
                    m_armature->getName().c_str(), name, untrackedBones.c_str());
    }
    m_armature->update(0.0f);
}

void SGArmatureAnimation::playAtIndex(int index, int durationTo, int durationTween, int loop,
                                      int tweenEasing)
{
    playWithIndex(index, durationTo, durationTween, loop, tweenEasing);
}

void SGArmatureAnimation::playWithIndex(int index, int durationTo, int durationTween, int loop,
                                        int tweenEasing)
{
    const std::size_t count = m_animationData ? m_animationData->movementNames.size() : 0;
    if (index < 0 || static_cast<std::size_t>(index) >= count)
    {
        SGLogError("armature animation: movement index %d outside 0..%zu", index, count);
        return;
    }
    play(m_animationData->movementNames[index].c_str(), durationTo, durationTween, loop,
         tweenEasing);
}

void SGArmatureAnimation::playNameList(const std::vector<std::string>& names, int durationTo,
                                       bool loop)
{
    m_movementList = names;
    m_isMovementListLoop = loop;
    m_movementListDurationTo = durationTo;
    m_isOnMovementList = true;
    m_movementIndex = 0;
    // The first entry starts right away. An empty list starts nothing, and the movement playing
    // now goes on.
    advanceMovementList();
}

void SGArmatureAnimation::playIndexList(const std::vector<int>& indexes, int durationTo,
                                        bool loop)
{
    std::vector<std::string> names;
    const std::size_t count = m_animationData ? m_animationData->movementNames.size() : 0;
    for (int index : indexes)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= count)
        {
            SGLogError("armature animation: movement index %d outside 0..%zu", index, count);
            // One bad index refuses the whole list before playNameList has changed anything, so a
            // list already running carries on.
            return;
        }
        names.push_back(m_animationData->movementNames[index]);
    }
    playNameList(names, durationTo, loop);
}

void SGArmatureAnimation::playNameArray(SGArray* names, int durationTo, bool loop)
{
    std::vector<std::string> list;
    if (names != nullptr)
    {
        for (SGObject* object : *names)
        {
            if (auto* text = dynamic_cast<SGString*>(object))
            {
                list.push_back(text->getCString());
            }
        }
    }
    playNameList(list, durationTo, loop);
}

void SGArmatureAnimation::playIndexArray(SGArray* indexes, int durationTo, bool loop)
{
    std::vector<int> list;
    if (indexes != nullptr)
    {
        for (SGObject* object : *indexes)
        {
            if (auto* number = dynamic_cast<SGInteger*>(object))
            {
                list.push_back(number->getValue());
            }
        }
    }
    playIndexList(list, durationTo, loop);
}

void SGArmatureAnimation::playListItem(const std::string& name)
{
    // Loop is 0 even when the movement's data says to loop: a looping movement would not reach the
    // completion that advances the list.
    play(name.c_str(), m_movementListDurationTo, -1, 0, EASE_FROM_DATA);
}

void SGArmatureAnimation::advanceMovementList()
{
    if (!m_isOnMovementList || m_movementList.empty())
    {
        return;
    }
    if (m_isMovementListLoop)
    {
        const std::string name = m_movementList[m_movementIndex];
        // The index wraps, so three names play as 0, 1, 2, 0, and it already points at the next
        // entry while the current one plays.
        m_movementIndex = (m_movementIndex + 1) % m_movementList.size();
        playListItem(name);
    }
    else if (m_movementIndex < m_movementList.size())
    {
        const std::string name = m_movementList[m_movementIndex];
        ++m_movementIndex;
        playListItem(name);
    }
    // play has just cleared the flag, and without it the next completion would end the list here.
    m_isOnMovementList = true;
}

void SGArmatureAnimation::gotoAndPlay(int frameIndex)
{
    if (m_movementData == nullptr || frameIndex < 0 || frameIndex >= m_movementData->duration)
    {
        return;
    }
    // The flag is raised for the jump and the zero-time update, then put back to its former value
    // rather than cleared: deliverEvents raises it around a frame callback, and a listener may
    // call this from there.
    const bool wasIgnoring = m_isIgnoreFrameEvent;
    m_isIgnoreFrameEvent = true;
    m_isPlaying = true;
    m_isPaused = false;
    m_isComplete = false;
    seekFrame(frameIndex);
    // A movement of one frame has no span to divide by: it stays at its first frame.
    const int span = m_movementData->duration - 1;
    // With a duration of 11 and m_currentFrameIndex 5 this is 5 / 10 = 0.5, and with m_passFrames
    // 40 the next line gives frame 20.
    m_currentPercent = span > 0 ? static_cast<float>(m_currentFrameIndex) / span : 0.0f;
    m_currentFrame = static_cast<float>(m_passFrames) * m_currentPercent;
    for (SGObject* tween : *m_tweenList)
    {
        static_cast<SGTween*>(tween)->gotoAndPlay(frameIndex);
    }
    if (m_armature != nullptr)
    {
        m_armature->update(0.0f);
    }
    m_isIgnoreFrameEvent = wasIgnoring;
}

void SGArmatureAnimation::gotoAndPause(int frameIndex)
{
    gotoAndPlay(frameIndex);
    // Has to come second, because gotoAndPlay clears m_isPaused.
    pause();
}

// Acts once a pass has run its full length, and carries the surplus over so that no time is lost
// between phases.
void SGArmatureAnimation::handleProgress()
{
    if (m_currentPercent < 1.0f)
    {
        return;
    }
    switch (m_loopType)
    {
    case LOOP_NONE:
        m_loopType = LOOP_DONE;
        // At 1.25 of an 8-frame lead-in, 2 frames are left over; of a 40-frame movement they make
        // up 0.05.
        m_currentFrame = (m_currentPercent - 1.0f) * static_cast<float>(m_passFrames);
        m_currentPercent = m_currentFrame / static_cast<float>(m_durationTween);
        if (m_currentPercent >= 1.0f)
        {
            break;
        }
        m_passFrames = m_durationTween;
        movementEvent(MOVEMENT_START);
        break;
    case LOOP_DONE:
    case LOOP_SINGLE_FRAME:
        m_currentPercent = 1.0f;
        m_isComplete = true;
        m_isPlaying = false;
        // Queued before the list advances, because the entry takes m_movementID, which the next
        // play overwrites. The flags above are likewise set first, so they cannot overwrite the
        // next movement's state.
        movementEvent(MOVEMENT_COMPLETE);
        advanceMovementList();
        break;
    case LOOP_TO_FRONT:
        m_loopType = LOOP_FRONT;
        m_currentPercent = std::fmod(m_currentPercent, 1.0f);
        // fmod by 0 would give NaN, so a lead-in of 0 frames starts at 0; the minimum of 1 below
        // protects the later wraps in the same way.
        m_currentFrame = m_passFrames == 0
                             ? 0.0f
                             : std::fmod(m_currentFrame, static_cast<float>(m_passFrames));
        m_passFrames = m_durationTween > 0 ? m_durationTween : 1;
        movementEvent(MOVEMENT_START);
        break;
    default:
        m_currentFrame = std::fmod(m_currentFrame, static_cast<float>(m_passFrames));
        movementEvent(MOVEMENT_LOOP_COMPLETE);
        break;
    }
}

void SGArmatureAnimation::movementEvent(MovementEventType type)
{
    if (m_movementTarget != nullptr && m_movementCallback != nullptr)
    {
        // Queued, not called: the listener runs in deliverEvents, when the tweens have been
        // updated. Events raised while no listener is set are lost.
        m_movementEvents.push_back({m_armature, type, m_movementID});
    }
}

void SGArmatureAnimation::frameEvent(SGBone* bone, const char* eventName, int originFrameIndex,
                                     int currentFrameIndex)
{
    if (m_frameTarget != nullptr && m_frameCallback != nullptr)
    {
        m_frameEvents.push_back({bone, eventName, originFrameIndex, currentFrameIndex});
    }
}

void SGArmatureAnimation::setMovementEventCallFunc(SGObject* target,
                                                   SEL_MovementEventCallFunc callback)
{
    // Null for either argument switches the events off; deliverEvents then drops those still
    // queued.
    m_movementTarget = target;
    m_movementCallback = callback;
}

void SGArmatureAnimation::setFrameEventCallFunc(SGObject* target, SEL_FrameEventCallFunc callback)
{
    m_frameTarget = target;
    m_frameCallback = callback;
}

void SGArmatureAnimation::update(float dt)
{
    SGProcessBase::update(dt);
    for (SGObject* tween : *m_tweenList)
    {
        static_cast<SGTween*>(tween)->update(dt);
    }
    // Comes after the loop, because a listener may call play or stop, which change m_tweenList and
    // must not do so while it is being walked.
    deliverEvents();
}

void SGArmatureAnimation::deliverEvents()
{
    if (m_frameEvents.empty() && m_movementEvents.empty())
    {
        return;
    }
    // A listener may remove and free the armature (and with it this animation): both stay
    // alive until the queues are drained.
    Retained<SGArmature> keepArmature(m_armature);
    Retained<SGObject> keepSelf(this);
    while (!m_frameEvents.empty())
    {
        const SGFrameEvent event = m_frameEvents.front();
        // Removed before the call, so an update from within the listener cannot deliver the same
        // event a second time.
        m_frameEvents.pop_front();
        // Tested for each event, as the listener may have been cleared or replaced during the one
        // before.
        if (m_frameTarget == nullptr || m_frameCallback == nullptr)
        {
            continue;
        }
        m_isIgnoreFrameEvent = true;
        (m_frameTarget->*m_frameCallback)(event.bone, event.frameEventName.c_str(),
                                          event.originFrameIndex, event.currentFrameIndex);
        m_isIgnoreFrameEvent = false;
    }
    while (!m_movementEvents.empty())
    {
        const SGMovementEvent event = m_movementEvents.front();
        m_movementEvents.pop_front();
        if (m_movementTarget == nullptr || m_movementCallback == nullptr)
        {
            continue;
        }
        (m_movementTarget->*m_movementCallback)(event.armature, event.movementType,
                                                event.movementID.c_str());
    }
}

} // namespace engine2d::extension

#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "extension/armature/animation/SGProcessBase.h"
#include "extension/armature/SGTweenEasing.h"

#include <deque>
#include <string>
#include <vector>

namespace engine2d::extension
{

class SGArmature;
class SGBone;
class SGAnimationData;
class SGMovementData;

enum MovementEventType
{
    MOVEMENT_START = 0,
    MOVEMENT_COMPLETE = 1,
    MOVEMENT_LOOP_COMPLETE = 2,
};

typedef void (SGObject::*SEL_MovementEventCallFunc)(SGArmature*, MovementEventType, const char*);
typedef void (SGObject::*SEL_FrameEventCallFunc)(SGBone*, const char*, int, int);

struct SGMovementEvent
{
    SGArmature* armature = nullptr;
    MovementEventType movementType = MOVEMENT_START;
    std::string movementID;
};

struct SGFrameEvent
{
    SGBone* bone = nullptr;
    std::string frameEventName;
    int originFrameIndex = 0;
    int currentFrameIndex = 0;
};

// Plays the named movements of one armature: starts the tweens of the animated bones, plays
// movement lists, and queues movement and frame events that it delivers to one listener each
// at the end of its update. Owned by its armature.
class SGArmatureAnimation : public SGProcessBase
{
public:
    SGArmatureAnimation() = default;
    ~SGArmatureAnimation() override;

    // Autoreleased.
    static SGArmatureAnimation* create(SGArmature* armature);
    virtual bool init(SGArmature* armature);
    // Whether init has bound the animation to an armature; one made by the default
    // constructor plays nothing (its tween list is empty) and its methods are refused to scripts.
    // Stays true when that armature dies: the animation then plays nothing, tolerantly.
    bool isInitialised() const
    {
        return m_isInitialised;
    }

    void update(float dt) override;
    void pause() override;
    void resume() override;
    void stop() override;
    void handleProgress() override;

    virtual void setTimeScale(float scale) { setSpeedScale(scale); }
    virtual float getTimeScale() const { return getSpeedScale(); }
    virtual void setSpeedScale(float scale);
    virtual float getSpeedScale() const { return m_speedScale; }
    // Accepted and ignored: the frame interval is fixed.
    virtual void setFrameInterval(float /*interval*/) {}

    // An unknown name or position, or an animation whose armature is gone, logs and changes
    // nothing.
    virtual void play(const char* name, int durationTo = -1, int durationTween = -1,
                      int loop = -1, int tweenEasing = EASE_FROM_DATA);
    using SGProcessBase::play;
    virtual void playAtIndex(int index, int durationTo = -1, int durationTween = -1,
                             int loop = -1, int tweenEasing = EASE_FROM_DATA);
    virtual void playWithIndex(int index, int durationTo = -1, int durationTween = -1,
                               int loop = -1, int tweenEasing = EASE_FROM_DATA);
    virtual void playNameList(const std::vector<std::string>& names, int durationTo = -1,
                              bool loop = true);
    virtual void playIndexList(const std::vector<int>& indexes, int durationTo = -1,
                               bool loop = true);
    // Elements are SGString (names) or SGInteger (positions).
    virtual void playNameArray(SGArray* names, int durationTo = -1, bool loop = true);
    virtual void playIndexArray(SGArray* indexes, int durationTo = -1, bool loop = true);
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    virtual SGObject* getUserObject() const { return m_userObject.get(); }
    virtual void setUserObject(SGObject* object) { m_userObject.reset(object); }
    virtual SGAnimationData* getAnimationData() const { return m_animationData.get(); }
    virtual void setAnimationData(SGAnimationData* data);

    int getMovementCount() const;
    // Empty while complete.
    std::string getCurrentMovementID() const;
    SGMovementData* getMovementData() const { return m_movementData; }

    void setMovementEventCallFunc(SGObject* target, SEL_MovementEventCallFunc callback);
    void setFrameEventCallFunc(SGObject* target, SEL_FrameEventCallFunc callback);
    SGDictionary* getScriptHandlerDict() const { return m_scriptHandlers.get(); }
    void setScriptHandlerDict(SGDictionary* handlers) { m_scriptHandlers.reset(handlers); }

    // Called by the tweens at key frames; queued only while a frame listener is set.
    void frameEvent(SGBone* bone, const char* eventName, int originFrameIndex,
                    int currentFrameIndex);
    bool isIgnoreFrameEvent() const { return m_isIgnoreFrameEvent; }

private:
    // The armature keeps its list of animations that point at it in step.
    friend class SGArmature;

    // Stores the armature and tells it, so that it clears the pointer when it dies; drops the
    // tweens, which belong to the bones of the armature left.
    void bindArmature(SGArmature* armature);
    void movementEvent(MovementEventType type);
    void advanceMovementList();
    void deliverEvents();
    void playListItem(const std::string& name);

    Retained<SGAnimationData> m_animationData;
    float m_speedScale = 1.0f;
    SGMovementData* m_movementData = nullptr;
    SGArmature* m_armature = nullptr;
    bool m_isInitialised = false;
    std::string m_movementID;
    Retained<SGArray> m_tweenList = Retained<SGArray>::adopt(new SGArray());
    bool m_isIgnoreFrameEvent = false;
    std::deque<SGFrameEvent> m_frameEvents;
    std::deque<SGMovementEvent> m_movementEvents;
    std::vector<std::string> m_movementList;
    bool m_isOnMovementList = false;
    bool m_isMovementListLoop = false;
    unsigned int m_movementIndex = 0;
    int m_movementListDurationTo = -1;
    Retained<SGObject> m_userObject;
    Retained<SGDictionary> m_scriptHandlers;
    SEL_MovementEventCallFunc m_movementCallback = nullptr;
    SEL_FrameEventCallFunc m_frameCallback = nullptr;
    SGObject* m_movementTarget = nullptr;
    SGObject* m_frameTarget = nullptr;
};

} // namespace engine2d::extension

#pragma once

#include "core/actions/SGAction.h"
#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"

#include <functional>
#include <map>
#include <vector>

namespace studio::timeline
{

class Frame;
class Timeline;

// Frame indices per second of play-head time, and the length of one frame as the float the
// play head divides by (slightly above 1/60, so quotients truncate one frame early at times).
constexpr int kTimelineFramesPerSecond = 60;
constexpr float kTimelineFrameInterval = 1.0f / kTimelineFramesPerSecond;

// Plays a timeline animation on a node tree: owns the property tracks, grouped by action tag,
// binds each node of the tree that carries a TimelineActionData to the tracks of its tag when
// run, and steps every track to the play head's frame index each engine frame, between a
// start and an end frame, looping or not. Event key frames reach one frame-event listener,
// once each time the play head reaches or passes them: again on every loop, and when a goto
// lands on them.
// Never done: it stays with the action manager until it is stopped.
class ActionTimeline : public engine2d::SGAction
{
public:
    using FrameEventCallback = std::function<void(Frame*)>;

    ActionTimeline();
    ~ActionTimeline() override;

    // Autoreleased; null when init fails.
    static ActionTimeline* create();
    virtual bool init();

    // A copy in the clone's sense: duration, speed and cloned tracks.
    engine2d::SGObject* copyInto(engine2d::SGCopyTarget* target) override;

    bool isDone() const override;
    // Unbinds every track, then binds the target's tree (foreachNodeDescendant).
    void startWithTarget(engine2d::SGNode* target) override;
    void step(float delta) override;

    // Loops from start to the duration.
    virtual void gotoFrameAndPlay(int startIndex);
    virtual void gotoFrameAndPlay(int startIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    // Poses at the frame and stops the play head; the end frame and loop flag stay.
    virtual void gotoFrameAndPause(int startIndex);
    virtual void pause();
    virtual void resume();
    virtual bool isPlaying() const;

    virtual void setTimeSpeed(float speed);
    virtual float getTimeSpeed() const;
    virtual void setDuration(int duration);
    virtual int getDuration() const;
    virtual int getStartFrame() const;
    virtual int getEndFrame() const;
    // Accepts start frame <= index <= end frame; other indices change nothing.
    virtual void setCurrentFrame(int frameIndex);
    virtual int getCurrentFrame() const;

    // Adds the track once (null refused), under its action tag, and makes this its action.
    virtual void addTimeline(Timeline* timeline);
    virtual void removeTimeline(Timeline* timeline);
    // Every track in the order added.
    const std::vector<engine2d::Retained<Timeline>>& getTimelines() const;

    // A new autoreleased action with the same duration, speed and clones of the tracks (by
    // tag, then in order); nothing of the play state, listener or script objects.
    virtual ActionTimeline* clone();
    // Timelines do not play backwards: null.
    virtual ActionTimeline* reverse();

    // Objects the script binding keeps with the action; retained.
    virtual engine2d::SGDictionary* getScriptObjectDict() const;
    virtual void setScriptObjectDict(engine2d::SGDictionary* dictionary);

    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);

    void setFrameEventCallFunc(FrameEventCallback callback);
    void clearFrameEventCallFunc();
    // Calls the listener with the frame when there is one.
    void emitFrameEvent(Frame* frame);

    // Binds the node, then its descendants depth first, to the tracks of its action tag.
    void foreachNodeDescendant(engine2d::SGNode* node);

private:
    void copyTracksInto(ActionTimeline* action) const;

    std::map<int, std::vector<engine2d::Retained<Timeline>>> m_timelinesByTag;
    std::vector<engine2d::Retained<Timeline>> m_timelines;
    int m_duration = 0;
    double m_time = 0.0;
    float m_timeSpeed = 1.0f;
    float m_frameInterval = kTimelineFrameInterval;
    bool m_playing = false;
    int m_currentFrame = 0;
    int m_startFrame = 0;
    int m_endFrame = 0;
    bool m_loop = false;
    FrameEventCallback m_frameEventCallback;
    engine2d::Retained<engine2d::SGDictionary> m_scriptObjectDict;
};

} // namespace studio::timeline

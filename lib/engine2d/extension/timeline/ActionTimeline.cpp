/*
 * Drives a set of tracks from one play head. startWithTarget binds tracks to nodes by action tag,
 * a goto sets the played range and poses the tracks, and step then advances m_time, derives the
 * frame index from it and passes that to every track. Each track is held in two lists, one by tag
 * for binding and one in order of adding for stepping, and both must always hold the same tracks.
 * Listeners can call back into the action while tracks run, which is why handles are copied and
 * state is set before tracks are called.
 */
#include "extension/timeline/ActionTimeline.h"

#include "core/log/SGLog.h"
#include "core/node/SGNode.h"
#include "extension/timeline/Timeline.h"
#include "extension/timeline/TimelineActionData.h"

#include <algorithm>
#include <cmath>

namespace studio::timeline
{

ActionTimeline::ActionTimeline() = default;

ActionTimeline::~ActionTimeline()
{
    // A track held elsewhere can outlive this action, so its pointer back is cleared.
    for (const engine2d::Retained<Timeline>& timeline : m_timelines)
    {
        timeline->setActionTimeline(nullptr);
    }
}

ActionTimeline* ActionTimeline::create()
{
    auto* action = new ActionTimeline();
    if (!action->init())
    {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool ActionTimeline::init()
{
    return true;
}

engine2d::SGObject* ActionTimeline::copyInto(engine2d::SGCopyTarget* target)
{
    auto* copy = copyObjectFor<ActionTimeline>(target);
    // The tag goes along here, whereas clone() leaves it out.
    copy->setTag(getTag());
    copy->m_duration = m_duration;
    copy->m_timeSpeed = m_timeSpeed;
    copyTracksInto(copy);
    return copy;
}

bool ActionTimeline::isDone() const
{
    return false;
}

void ActionTimeline::startWithTarget(engine2d::SGNode* target)
{
    // The base class takes the target first; the track bindings are then rebuilt from scratch.
    SGAction::startWithTarget(target);
    // Bindings to a tree run before go: a track whose tag no node of this tree carries
    // animates nothing.
    for (const engine2d::Retained<Timeline>& timeline : m_timelines)
    {
        timeline->setNode(nullptr);
    }
    foreachNodeDescendant(target);
}

void ActionTimeline::step(float delta)
{
    // With a duration of 0 the play head stands still even while playing, so setDuration must come
    // before playing has an effect.
    if (!m_playing || m_timelinesByTag.empty() || m_duration == 0)
    {
        return;
    }
    // A frame-event listener may stop and release this action while its tracks step.
    const engine2d::Retained<ActionTimeline> keep(this);
    // Play-head time is in seconds: a delta of 0.25 at speed 2 adds 0.5.
    m_time += delta * m_timeSpeed;
    // Truncated toward zero and held within int range, however long the play head runs.
    const double frames = m_time / m_frameInterval;
    // Casting NaN or an out-of-range double to int is undefined, and clamp lets NaN through, hence
    // both guards. At 0.5 seconds the quotient is just below 30, because the interval is slightly
    // above 1/60, and the frame index becomes 29.
    m_currentFrame = std::isnan(frames) ? 0
                                        : static_cast<int>(std::clamp(frames, -2147483648.0,
                                                                      2147483647.0));
    stepToFrame(m_currentFrame);
    const float endTime = static_cast<float>(m_endFrame) * m_frameInterval;
    // Compared after the tracks have stepped and with a strict test, so a play head exactly on the
    // end time keeps playing until the next advance.
    if (m_time > endTime)
    {
        m_playing = m_loop;
        // A loop restarts exactly at the start frame and drops the time beyond the end: with
        // frames 10 to 30, a play head at 0.51 seconds returns to about 0.167. Without looping it
        // is held at the end time.
        m_time = m_loop ? static_cast<float>(m_startFrame) * m_frameInterval : endTime;
        if (m_loop)
        {
            // The next pass reaches the start frame's events again.
            for (const engine2d::Retained<Timeline>& timeline : m_timelines)
            {
                timeline->rewindPlayHead(m_startFrame);
            }
        }
    }
}

void ActionTimeline::gotoFrameAndPlay(int startIndex)
{
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loop)
{
    // The end frame is the duration at this moment; a later setDuration does not move it.
    gotoFrameAndPlay(startIndex, m_duration, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loop);
}

// The shorter forms all end up here. The indices are taken as given, without a range check.
void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex,
                                      bool loop)
{
    m_startFrame = startIndex;
    m_endFrame = endIndex;
    m_currentFrame = currentFrameIndex;
    m_loop = loop;
    m_time = static_cast<float>(currentFrameIndex) * m_frameInterval;
    resume();
    // Last on purpose: a listener called while the tracks are posed may pause or jump, and its
    // change must not be overwritten by the assignments above.
    gotoFrame(currentFrameIndex);
}

void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    m_startFrame = startIndex;
    m_currentFrame = startIndex;
    m_time = static_cast<float>(startIndex) * m_frameInterval;
    pause();
    // Runs after pause() so that a listener that resumes playing here has the last word.
    gotoFrame(startIndex);
}

void ActionTimeline::pause()
{
    // Only the flag changes; the play head keeps its time, so resume() goes on from the same
    // place.
    m_playing = false;
}

void ActionTimeline::resume()
{
    m_playing = true;
}

bool ActionTimeline::isPlaying() const
{
    return m_playing;
}

void ActionTimeline::setTimeSpeed(float speed)
{
    m_timeSpeed = speed;
}

float ActionTimeline::getTimeSpeed() const
{
    return m_timeSpeed;
}

void ActionTimeline::setDuration(int duration)
{
    m_duration = duration;
}

int ActionTimeline::getDuration() const
{
    return m_duration;
}

int ActionTimeline::getStartFrame() const
{
    return m_startFrame;
}

int ActionTimeline::getEndFrame() const
{
    return m_endFrame;
}

void ActionTimeline::setCurrentFrame(int frameIndex)
{
    if (frameIndex < m_startFrame || frameIndex > m_endFrame)
    {
        engine2d::SGLogError("ActionTimeline: frame %d is outside the played frames %d to %d",
                    frameIndex, m_startFrame, m_endFrame);
        return;
    }
    // Frame and time move together, as step() derives the frame from the time. The tracks are not
    // posed here; they follow at the next step that runs.
    m_currentFrame = frameIndex;
    m_time = static_cast<float>(frameIndex) * m_frameInterval;
}

int ActionTimeline::getCurrentFrame() const
{
    return m_currentFrame;
}

void ActionTimeline::addTimeline(Timeline* timeline)
{
    if (timeline == nullptr)
    {
        engine2d::SGLogError("ActionTimeline: addTimeline with a null track");
        return;
    }
    // Creates an empty list when this is the first track of its tag.
    std::vector<engine2d::Retained<Timeline>>& tagged =
        m_timelinesByTag[timeline->getActionTag()];
    const auto found =
        std::find_if(tagged.begin(), tagged.end(), [timeline](const auto& held) {
            return held.get() == timeline;
        });
    if (found != tagged.end())
    {
        return;
    }
    tagged.emplace_back(timeline);
    m_timelines.emplace_back(timeline);
    // The track gets no node here. One added while the action runs stays unbound until
    // startWithTarget or foreachNodeDescendant passes a node with its tag.
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline)
{
    if (timeline == nullptr)
    {
        return;
    }
    // Looks under the tag the track has now, so the tag must not change between adding and
    // removing.
    const auto tagged = m_timelinesByTag.find(timeline->getActionTag());
    if (tagged == m_timelinesByTag.end())
    {
        return;
    }
    const auto isThis = [timeline](const auto& held) { return held.get() == timeline; };
    const auto found = std::find_if(tagged->second.begin(), tagged->second.end(), isThis);
    if (found == tagged->second.end())
    {
        return;
    }
    // The two lists may hold the last references: keep the track until both let go.
    const engine2d::Retained<Timeline> keep(timeline);
    timeline->setActionTimeline(nullptr);
    tagged->second.erase(found);
    // The result needs no check: addTimeline puts a track in both lists, so one found under its
    // tag is here too.
    m_timelines.erase(std::find_if(m_timelines.begin(), m_timelines.end(), isThis));
}

const std::vector<engine2d::Retained<Timeline>>& ActionTimeline::getTimelines() const
{
    return m_timelines;
}

ActionTimeline* ActionTimeline::clone()
{
    // The copy starts stopped with an end frame of 0; a gotoFrameAndPlay gives it a range to play.
    ActionTimeline* action = create();
    action->m_duration = m_duration;
    action->m_timeSpeed = m_timeSpeed;
    copyTracksInto(action);
    return action;
}

ActionTimeline* ActionTimeline::reverse()
{
    return nullptr;
}

engine2d::SGDictionary* ActionTimeline::getScriptObjectDict() const
{
    return m_scriptObjectDict.get();
}

void ActionTimeline::setScriptObjectDict(engine2d::SGDictionary* dictionary)
{
    m_scriptObjectDict.reset(dictionary);
}

void ActionTimeline::gotoFrame(int frameIndex)
{
    // By position, each track held while it runs: an event listener may remove tracks.
    for (size_t i = 0; i < m_timelines.size(); ++i)
    {
        const engine2d::Retained<Timeline> timeline = m_timelines[i];
        timeline->gotoFrame(frameIndex);
    }
}

void ActionTimeline::stepToFrame(int frameIndex)
{
    for (size_t i = 0; i < m_timelines.size(); ++i)
    {
        // A copied handle, not a reference, for the same reason as in gotoFrame: erasing from the
        // vector would leave a reference dangling.
        const engine2d::Retained<Timeline> timeline = m_timelines[i];
        timeline->stepToFrame(frameIndex);
    }
}

void ActionTimeline::setFrameEventCallFunc(FrameEventCallback callback)
{
    m_frameEventCallback = std::move(callback);
}

void ActionTimeline::clearFrameEventCallFunc()
{
    m_frameEventCallback = nullptr;
}

void ActionTimeline::emitFrameEvent(Frame* frame)
{
    if (m_frameEventCallback)
    {
        // The listener may replace itself; call a copy.
        const FrameEventCallback callback = m_frameEventCallback;
        callback(frame);
    }
}

void ActionTimeline::foreachNodeDescendant(engine2d::SGNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    // The cast gives null for a missing user object or one of another class; such a node is not
    // bound, but its children are still visited.
    if (auto* data = dynamic_cast<TimelineActionData*>(node->getUserObject()))
    {
        const auto tagged = m_timelinesByTag.find(data->getActionTag());
        if (tagged != m_timelinesByTag.end())
        {
            for (const engine2d::Retained<Timeline>& timeline : tagged->second)
            {
                // When several nodes carry the same tag, each is passed to the track in turn, the
                // last one visited coming last.
                timeline->setNode(node);
            }
        }
    }
    engine2d::SGArray* children = node->getChildren();
    if (children == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < children->count(); ++i)
    {
        // The cast is unchecked, so the child array must hold nothing but nodes.
        foreachNodeDescendant(static_cast<engine2d::SGNode*>(children->objectAtIndex(i)));
    }
}

void ActionTimeline::copyTracksInto(ActionTimeline* action) const
{
    // The map runs by ascending tag, so the copy's order can differ from the order of adding:
    // tracks added with tags 5, 2 are copied as 2, 5.
    for (const auto& [tag, tracks] : m_timelinesByTag)
    {
        for (const engine2d::Retained<Timeline>& timeline : tracks)
        {
            // addTimeline retains the clone and makes the new action its owner, so the two actions
            // share no track.
            action->addTimeline(timeline->clone());
        }
    }
}

} // namespace studio::timeline

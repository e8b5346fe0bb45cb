/*
 * Turns one widget's key frames into an engine action and runs it, or poses the widget for a given
 * time without running anything. Frames are sorted into one list per kind; refreshActionProperty
 * makes a sequence of each non-empty list and joins them in a spawn, which playAction wraps and
 * runs. The spawn is a snapshot: frames added later, or a widget found later, take effect only
 * after another refresh, which setUnitTime triggers. updateActionToTimeLine works on the lists
 * directly and needs no spawn.
 */
#include "extension/uiaction/ActionNode.h"

#include "core/actions/SGSequence.h"
#include "core/actions/SGSpawn.h"
#include "core/base/SGArray.h"
#include "core/node/SGNode.h"
#include "extension/ui/base/UIHelper.h"
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionFrame.h"

#include <algorithm>

namespace engine2d::extension
{

namespace
{

// Upper limit on the result of getFirstFrameIndex; a larger index is reported as this value.
constexpr int kNoFirstFrame = 99999;

} // namespace

ActionNode::ActionNode() : m_frameLists(SGArray::create())
{
    // One list per kind, made in the order of the enum values, so that a frame's type is directly
    // the index of its list. The lists exist from here on, which lets the loops below use
    // getFrames without a null check.
    for (int type = 0; type < kKeyframeMax; ++type)
    {
        m_frameLists->addObject(SGArray::create());
    }
}

ActionNode::~ActionNode() = default;

void ActionNode::setUnitTime(float unitTime)
{
    m_unitTime = unitTime;
    refreshActionProperty();
}

float ActionNode::getUnitTime() const
{
    return m_unitTime;
}

void ActionNode::setActionTag(int tag)
{
    m_actionTag = tag;
}

int ActionNode::getActionTag() const
{
    return m_actionTag;
}

void ActionNode::setObject(SGNode* widget)
{
    m_widget.reset(widget);
}

void ActionNode::addFrame(ActionFrame* frame)
{
    if (frame == nullptr)
    {
        return;
    }
    // A frame of type kKeyframeMax gets null here and is dropped, since it has no list.
    SGArray* frames = getFrames(frame->getFrameType());
    if (frames != nullptr)
    {
        frames->addObject(frame);
    }
}

SGArray* ActionNode::getFrames(int frameType) const
{
    if (frameType < 0 || frameType >= kKeyframeMax)
    {
        return nullptr;
    }
    return static_cast<SGArray*>(m_frameLists->objectAtIndex(frameType));
}

void ActionNode::initActionNodeFromRoot(SGObject* root)
{
    // The tag search works on widgets only, so a root of another class leaves the current widget
    // as it is.
    auto* rootWidget = dynamic_cast<ui::Widget*>(root);
    if (rootWidget == nullptr)
    {
        return;
    }
    ui::Widget* widget = ui::UIHelper::seekActionWidgetByActionTag(rootWidget, m_actionTag);
    // A failed search keeps a widget set earlier through setObject.
    if (widget != nullptr)
    {
        setObject(widget);
    }
}

SGNode* ActionNode::getActionNode()
{
    return m_widget.get();
}

SGSpawn* ActionNode::refreshActionProperty()
{
    // Returns before touching m_spawn, so a spawn built earlier stays stored even though the
    // caller gets null.
    if (getActionNode() == nullptr)
    {
        return nullptr;
    }
    SGArray* sequences = SGArray::create();
    for (int type = 0; type < kKeyframeMax; ++type)
    {
        SGArray* frames = getFrames(type);
        // A kind without frames adds no sequence, so that property of the widget is left alone.
        if (frames->count() == 0)
        {
            continue;
        }
        // Each track starts at once from its own first frame; every later segment lasts from
        // the previous frame to this one and takes this frame's easing.
        SGArray* actions = SGArray::create();
        for (unsigned int i = 0; i < frames->count(); ++i)
        {
            auto* frame = static_cast<ActionFrame*>(frames->objectAtIndex(i));
            if (i == 0)
            {
                // A duration of zero puts the widget at the first frame's value at once, whatever
                // that frame's index is. A track whose first index is 20 therefore does not wait
                // 20 frames.
                actions->addObject(frame->getAction(0.0f));
                continue;
            }
            auto* previous = static_cast<ActionFrame*>(frames->objectAtIndex(i - 1));
            // Segment length comes from the distance between indices: frames 5 and 15 at 0.1
            // seconds per index give 10 * 0.1 = 1 second. The lists are not sorted, so frames must
            // be added in rising index order.
            const int indexGap = frame->getFrameIndex() - previous->getFrameIndex();
            actions->addObject(
                frame->getAction(static_cast<float>(indexGap) * m_unitTime, previous));
        }
        SGSequence* sequence = SGSequence::create(actions);
        if (sequence != nullptr)
        {
            sequences->addObject(sequence);
        }
    }
    // A run in progress keeps its action, so stopAction still reaches it.
    m_spawn.reset(SGSpawn::create(sequences));
    return m_spawn.get();
}

void ActionNode::playAction()
{
    if (getActionNode() == nullptr || !m_spawn)
    {
        return;
    }
    // Each run gets its own outer sequence, kept in m_action so that stopAction and isActionDone
    // refer to this run even after m_spawn has been rebuilt. The null ends the argument list.
    m_action.reset(SGSequence::createWithActions(m_spawn.get(), nullptr));
    runAction();
}

void ActionNode::runAction()
{
    SGNode* widget = getActionNode();
    if (widget != nullptr && m_action)
    {
        widget->runAction(m_action.get());
    }
}

void ActionNode::stopAction()
{
    SGNode* widget = getActionNode();
    if (widget != nullptr && m_action)
    {
        widget->stopAction(m_action.get());
    }
}

bool ActionNode::isActionDone()
{
    // A node that never ran counts as done, so it does not hold up the ActionObject that waits for
    // all its nodes.
    return !m_action || m_action->isDone();
}

std::vector<int> ActionNode::listEndIndices(bool first) const
{
    std::vector<int> indices;
    for (int type = 0; type < kKeyframeMax; ++type)
    {
        SGArray* frames = getFrames(type);
        if (frames->count() != 0)
        {
            // Relies on the order of addition: the first and last entries are taken as the track's
            // ends without looking at the frames between.
            SGObject* end = first ? frames->objectAtIndex(0) : frames->lastObject();
            indices.push_back(static_cast<ActionFrame*>(end)->getFrameIndex());
        }
    }
    return indices;
}

int ActionNode::getFirstFrameIndex() const
{
    const std::vector<int> indices = listEndIndices(true);
    if (indices.empty())
    {
        return 0;
    }
    return std::min(kNoFirstFrame, *std::min_element(indices.begin(), indices.end()));
}

int ActionNode::getLastFrameIndex() const
{
    const std::vector<int> indices = listEndIndices(false);
    if (indices.empty())
    {
        return 0;
    }
    // The floor of -1 matters only when every last index is below it.
    return std::max(-1, *std::max_element(indices.begin(), indices.end()));
}

void ActionNode::easingToFrame(float duration, float progress, ActionFrame* source,
                               ActionFrame* destination)
{
    SGActionInterval* action = destination->getAction(duration, source);
    SGNode* widget = getActionNode();
    if (action == nullptr || widget == nullptr)
    {
        return;
    }
    // Drives the action by hand: it is bound to the widget, then set to one point of its course,
    // where 0 is the start and 1 the end.
    action->startWithTarget(widget);
    action->update(progress);
}

bool ActionNode::updateActionToTimeLine(float time)
{
    // Each list overwrites this, so the result is not a summary over all lists. A list whose
    // frames all lie before the time changes neither the flag nor the widget.
    bool isPlaced = false;
    for (int type = 0; type < kKeyframeMax; ++type)
    {
        SGArray* frames = getFrames(type);
        for (unsigned int i = 0; i < frames->count(); ++i)
        {
            auto* frame = static_cast<ActionFrame*>(frames->objectAtIndex(i));
            const float frameTime = static_cast<float>(frame->getFrameIndex()) * m_unitTime;
            // An exact hit needs no easing; progress 1 of the frame's own action gives its value.
            if (frameTime == time)
            {
                easingToFrame(1.0f, 1.0f, nullptr, frame);
                isPlaced = true;
                break;
            }
            // The search goes on to the first frame at or after the time, which again relies on
            // rising indices.
            if (frameTime < time)
            {
                continue;
            }
            if (i == 0)
            {
                // Before the first frame the widget takes the first frame's value.
                easingToFrame(1.0f, 1.0f, nullptr, frame);
                isPlaced = false;
                break;
            }
            auto* source = static_cast<ActionFrame*>(frames->objectAtIndex(i - 1));
            const float sourceTime = static_cast<float>(source->getFrameIndex()) * m_unitTime;
            // Here the source lies before the time and this frame after it, so the indices differ
            // and the division below cannot be by zero.
            const float duration =
                static_cast<float>(frame->getFrameIndex() - source->getFrameIndex()) * m_unitTime;
            // The widget is first put at the source frame's value, so that the next call starts
            // its action from there. With frames 10 and 20, 0.1 seconds per index and time 1.5,
            // the source time is 1.0, the duration 1.0 and the progress 0.5.
            easingToFrame(duration, 1.0f, nullptr, source);
            easingToFrame(duration, (time - sourceTime) / duration, source, frame);
            isPlaced = true;
            break;
        }
    }
    return isPlaced;
}

} // namespace engine2d::extension

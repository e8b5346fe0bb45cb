#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "extension/uiaction/WeakNodeReference.h"

#include <rapidjson/document.h>

#include <vector>

namespace engine2d
{
class SGActionInterval;
class SGArray;
class SGNode;
class SGSpawn;
} // namespace engine2d

namespace engine2d::extension
{

class ActionFrame;
class CSBLoader;
struct CSBNode;

// The part of a Studio UI animation that concerns one widget: the widget's action tag, the
// widget it resolves to under the UI's root, and its key frames in one list per frame kind.
// From the lists it builds a spawn of one sequence per kind, which it runs on the widget; it
// can also pose the widget for any time on the animation's axis. The widget is not retained:
// once it is destroyed the node finds none and plays nothing. Retains its frames, its spawn
// and the action it last ran.
class ActionNode : public SGObject
{
public:
    ActionNode();
    ~ActionNode() override;

    // Poses the widget for the time in seconds: each list takes the value of its frame at that
    // time or eases between the frames around it. True when the last list that had a frame at
    // or after the time placed the widget on or between its frames.
    virtual bool updateActionToTimeLine(float time);
    // Runs a new sequence of the spawn on the widget; nothing without widget or spawn.
    virtual void playAction();
    virtual void stopAction();
    // Reads one element of an action's "actionnodelist", then finds the widget under root.
    virtual void initWithDictionary(const rapidjson::Value& node, SGObject* root);
    // The same from a CSB node whose children are key/value texts.
    virtual void initWithBinary(const CSBLoader& reader, const CSBNode& node, SGObject* root);
    // True when there is no action or it is done.
    virtual bool isActionDone();
    // The widget, or null when none was found or it is gone.
    virtual SGNode* getActionNode();
    // Rebuilds the spawn from the frame lists; the new spawn, or null without widget or frames.
    virtual SGSpawn* refreshActionProperty();
    virtual void runAction();
    // Finds the widget with the action tag under root (root itself first) when root is a
    // widget; otherwise nothing changes.
    virtual void initActionNodeFromRoot(SGObject* root);
    // Poses the widget once at progress of the destination frame's action from the source
    // frame; the action is not handed to the action manager.
    virtual void easingToFrame(float duration, float progress, ActionFrame* source,
                               ActionFrame* destination);

    // Seconds per frame index; rebuilds the spawn.
    void setUnitTime(float unitTime);
    float getUnitTime() const;
    void setActionTag(int tag);
    int getActionTag() const;
    // The widget to animate (not retained); null lets go.
    void setObject(SGNode* widget);

    // Appends the frame to the list of its kind; a null frame or one of no kind is ignored.
    void addFrame(ActionFrame* frame);
    // The frames of one kind in the order added; null for a type that is no kind.
    SGArray* getFrames(int frameType) const;

    // The smallest index among the lists' first frames (0 when every list is empty).
    int getFirstFrameIndex() const;
    // The largest index among the lists' last frames (0 when every list is empty).
    int getLastFrameIndex() const;

private:
    // The index of the first (or last) frame of each non-empty list.
    std::vector<int> listEndIndices(bool first) const;

    float m_unitTime = 0.1f;
    int m_actionTag = 0;
    WeakNodeReference m_widget;
    Retained<SGSpawn> m_spawn;
    Retained<SGActionInterval> m_action;
    Retained<SGArray> m_frameLists;
};

} // namespace engine2d::extension

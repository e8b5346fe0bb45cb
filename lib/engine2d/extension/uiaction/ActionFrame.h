#pragma once

#include "core/base/SGObject.h"

#include <vector>

namespace engine2d
{
class SGActionInterval;
} // namespace engine2d

namespace engine2d::extension
{

// The kinds of UI action frames; each is also the index of the action node's list that holds
// frames of that kind.
enum FrameType
{
    kKeyframeMove = 0,
    kKeyframeScale = 1,
    kKeyframeRotate = 2,
    kKeyframeTint = 3,
    kKeyframeFade = 4,
    kKeyframeMax = 5,
};

// One key frame of one animated property of a widget in a Studio UI animation: its place on
// the animation's frame axis, and the tween type that eases the segment ending at it. The
// kinds (action_frames.h) turn themselves into engine interval actions.
class ActionFrame : public SGObject
{
public:
    // A frame of no kind (type kKeyframeMax), which no action node list takes.
    ActionFrame();

    // The kind's engine action for duration seconds, eased by the tween type; autoreleased.
    // The base has no action: it logs and returns null.
    virtual SGActionInterval* getAction(float duration);
    // The action that leads from the source frame to this one; only rotations differ from
    // getAction(duration).
    virtual SGActionInterval* getAction(float duration, ActionFrame* source);

    // Replaces the easing parameters (only tween type -1 reads them).
    virtual void setEasingParameter(const std::vector<float>& parameters);

    // The action wrapped in the ease that the tween type selects, or the action itself for
    // type 0, unknown types and a custom Bezier with fewer than four parameters; null for a
    // null action.
    virtual SGActionInterval* getEasingAction(SGActionInterval* action);

    int getFrameType() const;
    void setFrameIndex(int index);
    int getFrameIndex() const;
    void setEasingType(int tweenType);
    int getEasingType() const;
    const std::vector<float>& getEasingParameter() const;

protected:
    explicit ActionFrame(FrameType type);

private:
    int m_frameType;
    int m_frameIndex = 0;
    int m_tweenType = 0;
    std::vector<float> m_easingParameters;
};

} // namespace engine2d::extension

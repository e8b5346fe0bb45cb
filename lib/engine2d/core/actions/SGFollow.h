#pragma once

#include "core/actions/SGAction.h"
#include "core/base/Retained.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"

namespace engine2d
{

// Moves its target (usually a layer) so that the followed node stays at the centre of the
// window, optionally kept within a world boundary. Ends when the followed node stops running.
class SGFollow : public SGAction
{
public:
    SGFollow();
    ~SGFollow() override;

    // Autoreleased; a zero rectangle means no boundary. Null, with a log line, for a null node.
    static SGFollow* create(SGNode* followedNode, const SGRect& worldBoundary = kSGRectZero);

    // Retains the followed node and takes the window size from the director.
    bool initWithTarget(SGNode* followedNode, const SGRect& worldBoundary = kSGRectZero);

    // Copies every field, the followed node retained again, so the copy follows the same node
    // within the same boundary.
    SGObject* copyInto(SGCopyTarget* target) override;

    bool isDone() const override;
    void stop() override;
    void step(float dt) override;

    bool isBoundarySet() const;
    // The script name of the boundary flag's setter.
    void setBoudarySet(bool isSet);

private:
    Retained<SGNode> m_followedNode;
    bool m_isBoundarySet = false;
    bool m_isBoundaryFullyCovered = false;
    SGPoint m_halfScreenSize;
    SGPoint m_fullScreenSize;
    float m_leftBoundary = 0.0f;
    float m_rightBoundary = 0.0f;
    float m_topBoundary = 0.0f;
    float m_bottomBoundary = 0.0f;
};

} // namespace engine2d

#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/node/SGNode.h"

namespace engine2d::extension
{

// Turns its target from the angle it has at the start to a destination angle (degrees) by
// the plain difference of the two: from 350 to 10 it turns back through 340 degrees. Unlike
// the engine's rotate-to it neither reduces the start angle nor takes the shorter way, so a
// keyframe track turns exactly as the document's values say. `Read` and `Write` pick the
// angle: both axes, the X axis or the Y axis.
template <float (SGNode::*Read)() const, void (SGNode::*Write)(float)>
class SGBAxisRotateTo : public SGActionInterval
{
public:
    // Autoreleased; null when the interval cannot be initialised.
    static SGBAxisRotateTo* create(float duration, float angle);
    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float angle);
    // A copy with the same duration and destination.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

private:
    float m_startAngle = 0.0f;
    float m_destinationAngle = 0.0f;
    float m_difference = 0.0f;
};

extern template class SGBAxisRotateTo<&SGNode::getRotation, &SGNode::setRotation>;
extern template class SGBAxisRotateTo<&SGNode::getRotationX, &SGNode::setRotationX>;
extern template class SGBAxisRotateTo<&SGNode::getRotationY, &SGNode::setRotationY>;

// Turns both axes (`getRotation` / `setRotation`).
using SGBRotateTo = SGBAxisRotateTo<&SGNode::getRotation, &SGNode::setRotation>;
// Turns the X axis alone.
using SGBRotateXTo = SGBAxisRotateTo<&SGNode::getRotationX, &SGNode::setRotationX>;
// Turns the Y axis alone.
using SGBRotateYTo = SGBAxisRotateTo<&SGNode::getRotationY, &SGNode::setRotationY>;

} // namespace engine2d::extension

#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/actions/StackedPosition.h"
#include "core/actions/sg_bezier_config.h"

namespace engine2d
{

// Moves its target along a cubic Bezier curve that starts where the node is; the curve's points
// are relative to that start. Stacks with other moves, as move-by does.
class SGBezierBy : public SGActionInterval
{
public:
    // Autoreleased.
    static SGBezierBy* create(float duration, const sgBezierConfig& config);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const sgBezierConfig& config);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // The same curve run from its end back to its start.
    SGBezierBy* reverse() override;

protected:
    sgBezierConfig m_config;
    StackedPosition m_position;
};

} // namespace engine2d

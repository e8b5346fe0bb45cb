#pragma once

#include "core/actions/SGBezierBy.h"

namespace engine2d
{

// Moves its target along a cubic Bezier curve given in absolute points: at each start the
// curve is made relative to where the node is. Its reverse runs the last start's curve back.
class SGBezierTo : public SGBezierBy
{
public:
    // Autoreleased.
    static SGBezierTo* create(float duration, const sgBezierConfig& config);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, const sgBezierConfig& config);

    // A bezier-to with the same absolute curve.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;

private:
    sgBezierConfig m_toConfig;
};

} // namespace engine2d

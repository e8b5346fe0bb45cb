#pragma once

#include "core/actions/SGSkewTo.h"

namespace engine2d
{

// Skews its target by the given angles (degrees) from the skews it has at the start (reduced
// as for the skew-to).
class SGSkewBy : public SGSkewTo
{
public:
    // Autoreleased.
    static SGSkewBy* create(float duration, float skewX, float skewY);

    // Sets the relative amounts and the end skews to the arguments.
    bool initWithDuration(float duration, float skewX, float skewY) override;

    // A skew-by with the same relative amounts.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;

    // A skew by the opposite amounts.
    SGSkewBy* reverse() override;
};

} // namespace engine2d

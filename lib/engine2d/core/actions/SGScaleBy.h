#pragma once

#include "core/actions/SGScaleTo.h"

namespace engine2d
{

// Scales its target by factors of the scales it has at the start.
class SGScaleBy : public SGScaleTo
{
public:
    // Autoreleased; the first form scales both axes by the same factor.
    static SGScaleBy* create(float duration, float scale);
    static SGScaleBy* create(float duration, float scaleX, float scaleY);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;

    // A scale by the inverse factors (infinite for a factor of 0).
    SGScaleBy* reverse() override;
};

} // namespace engine2d

#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Switches the target's active grid off: the node draws itself directly again.
class SGStopGrid : public SGActionInstant
{
public:
    // Autoreleased.
    static SGStopGrid* create();
    void startWithTarget(SGNode* target) override;
};

// Marks the target's active grid for reuse by the next grid actions of its size: each of the
// next `times` starts continues from the mesh as it is instead of the untouched picture.
class SGReuseGrid : public SGActionInstant
{
public:
    // Autoreleased.
    static SGReuseGrid* create(int times);
    bool initWithTimes(int times);
    void startWithTarget(SGNode* target) override;

private:
    int m_times = 0;
};

} // namespace engine2d

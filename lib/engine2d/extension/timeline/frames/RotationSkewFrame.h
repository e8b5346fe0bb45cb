#pragma once

#include "extension/timeline/frames/SkewFrame.h"

namespace studio::timeline
{

// The skew pair of SkewFrame written as the node's rotations about x and y.
class RotationSkewFrame : public SkewFrame
{
public:
    // Autoreleased; both 0.
    static RotationSkewFrame* create();

    Frame* clone() override;

protected:
    void poseNode(float x, float y) override;
};

} // namespace studio::timeline

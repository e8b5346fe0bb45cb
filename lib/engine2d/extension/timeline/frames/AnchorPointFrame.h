#pragma once

#include "core/math/SGPoint.h"
#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's anchor point; never tweens.
class AnchorPointFrame : public Frame
{
public:
    // Autoreleased; anchored at (0.5, 0.5).
    static AnchorPointFrame* create();

    void onEnter(Frame* next) override;
    Frame* clone() override;

    void setAnchorPoint(const engine2d::SGPoint& anchorPoint);
    const engine2d::SGPoint& getAnchorPoint() const;

private:
    engine2d::SGPoint m_anchorPoint{0.5f, 0.5f};
};

} // namespace studio::timeline

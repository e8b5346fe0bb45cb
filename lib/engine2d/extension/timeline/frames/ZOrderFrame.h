#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's z-order among its siblings; never tweens.
class ZOrderFrame : public Frame
{
public:
    // Autoreleased; z-order 0.
    static ZOrderFrame* create();

    void onEnter(Frame* next) override;
    Frame* clone() override;

    void setZOrder(int zOrder);
    int getZOrder() const;

private:
    int m_zOrder = 0;
};

} // namespace studio::timeline

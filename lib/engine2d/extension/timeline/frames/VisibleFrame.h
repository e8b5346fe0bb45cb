#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// Shows or hides the node from its frame index on; never tweens.
class VisibleFrame : public Frame
{
public:
    // Autoreleased; visible.
    static VisibleFrame* create();

    void onEnter(Frame* next) override;
    Frame* clone() override;

    void setVisible(bool visible);
    bool isVisible() const;

private:
    bool m_visible = true;
};

} // namespace studio::timeline

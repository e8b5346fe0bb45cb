#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// Carries the type and start frame of a nested animation for readers and scripts; playing
// it is left to them, so entering the frame changes nothing.
class InnerActionFrame : public Frame
{
public:
    // Autoreleased; type 0, start frame 0.
    static InnerActionFrame* create();

    Frame* clone() override;

    void setInnerActionType(int type);
    int getInnerActionType() const;
    void setStartFrameIndex(int frameIndex);
    int getStartFrameIndex() const;

private:
    int m_innerActionType = 0;
    int m_startFrameIndex = 0;
};

} // namespace studio::timeline

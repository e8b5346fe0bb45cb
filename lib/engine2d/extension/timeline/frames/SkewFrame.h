#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's skew about x and y, in degrees.
class SkewFrame : public Frame
{
public:
    // Autoreleased; skews 0.
    static SkewFrame* create();

    void onEnter(Frame* next) override;
    void apply(float percent) override;
    Frame* clone() override;

    void setSkewX(float skewX);
    float getSkewX() const;
    void setSkewY(float skewY);
    float getSkewY() const;

protected:
    // Writes the pair into the node; the rotation-skew kind writes its rotations instead.
    virtual void poseNode(float x, float y);
    void copySkewTo(SkewFrame* frame) const;

private:
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    float m_betweenSkewX = 0.0f;
    float m_betweenSkewY = 0.0f;
};

} // namespace studio::timeline

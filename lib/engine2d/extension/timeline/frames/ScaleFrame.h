/*
 * Declares a frame that holds a pair of scales and the tween state derived from them.
 */
#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's scale along x and y.
class ScaleFrame : public Frame
{
public:
    // Autoreleased; scales 1.
    static ScaleFrame* create();

    void onEnter(Frame* next) override;
    void apply(float percent) override;
    Frame* clone() override;

    void setScale(float scale);
    void setScaleX(float scaleX);
    float getScaleX() const;
    void setScaleY(float scaleY);
    float getScaleY() const;

private:
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    // Differences to the next frame's scales, worked out in onEnter; while both are 0, apply
    // leaves the node alone.
    float m_betweenX = 0.0f;
    float m_betweenY = 0.0f;
};

} // namespace studio::timeline

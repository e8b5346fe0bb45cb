/*
 * Declares the timeline frame that turns a node: onEnter receives the following frame, apply
 * receives the tween percent, and two floats hold the state.
 */
#pragma once

#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's rotation in degrees.
class RotationFrame : public Frame
{
public:
    // Autoreleased; rotation 0.
    static RotationFrame* create();

    void onEnter(Frame* next) override;
    void apply(float percent) override;
    Frame* clone() override;

    void setRotation(float rotation);
    float getRotation() const;

private:
    float m_rotation = 0.0f;
    float m_betweenRotation = 0.0f;
};

} // namespace studio::timeline

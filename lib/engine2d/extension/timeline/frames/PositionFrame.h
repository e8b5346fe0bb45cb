/*
 * Declares the key frame for a node's position, which can be set whole or one axis at a time.
 */
#pragma once

#include "core/math/SGPoint.h"
#include "extension/timeline/frames/Frame.h"

namespace studio::timeline
{

// The node's position.
class PositionFrame : public Frame
{
public:
    // Autoreleased; at (0, 0).
    static PositionFrame* create();

    void onEnter(Frame* next) override;
    void apply(float percent) override;
    Frame* clone() override;

    void setPosition(const engine2d::SGPoint& position);
    const engine2d::SGPoint& getPosition() const;
    void setX(float x);
    float getX() const;
    void setY(float y);
    float getY() const;

private:
    engine2d::SGPoint m_position;
    // Offset to the next key frame's position, set by onEnter and read by apply; clone leaves it
    // at 0.
    float m_betweenX = 0.0f;
    float m_betweenY = 0.0f;
};

} // namespace studio::timeline

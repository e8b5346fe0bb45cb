#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"
#include "extension/uiaction/ActionFrame.h"

namespace engine2d::extension
{

// The five kinds of UI action frames, each with the value its property reaches at the frame.
// Their actions go to absolute values, except that a rotation reached from a source frame
// turns by the difference.

class ActionMoveFrame : public ActionFrame
{
public:
    ActionMoveFrame();
    // A move to the position.
    SGActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

    void setPosition(const SGPoint& position);
    const SGPoint& getPosition() const;

private:
    SGPoint m_position;
};

class ActionScaleFrame : public ActionFrame
{
public:
    ActionScaleFrame();
    // A scale to both factors.
    SGActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

    void setScaleX(float scaleX);
    float getScaleX() const;
    void setScaleY(float scaleY);
    float getScaleY() const;

private:
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
};

class ActionRotationFrame : public ActionFrame
{
public:
    ActionRotationFrame();
    // A rotation to the angle.
    SGActionInterval* getAction(float duration) override;
    // With a source frame, a turn by the difference of the angles, so a track from 0 to 720
    // degrees turns twice; without one, getAction(duration).
    SGActionInterval* getAction(float duration, ActionFrame* source) override;

    // Degrees.
    void setRotation(float rotation);
    float getRotation() const;

private:
    float m_rotation = 0.0f;
};

class ActionFadeFrame : public ActionFrame
{
public:
    ActionFadeFrame();
    // A fade to the opacity, truncated to a whole number.
    SGActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

    // Stored as a float.
    void setOpacity(int opacity);
    float getOpacity() const;

private:
    float m_opacity = 255.0f;
};

class ActionTintFrame : public ActionFrame
{
public:
    ActionTintFrame();
    // A tint to the colour.
    SGActionInterval* getAction(float duration) override;
    using ActionFrame::getAction;

    void setColor(const sgColor3B& color);
    const sgColor3B& getColor() const;

private:
    sgColor3B m_color{255, 255, 255};
};

} // namespace engine2d::extension

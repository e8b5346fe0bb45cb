#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"

namespace engine2d::extension
{

// A ring of hues with a knob on it: touching or dragging on the ring sets the hue from the
// touch's angle about the ring's centre. The ring and the knob are children of the target the
// picker was made for; the picker keeps a reference to each.
class SGControlHuePicker : public SGControl
{
public:
    SGControlHuePicker();
    ~SGControlHuePicker() override;

    // Autoreleased; null when the target is missing or the sprite frame cache lacks the
    // ring's or the knob's frame.
    static SGControlHuePicker* create(SGNode* target, SGPoint position);

    virtual float getHue() const;
    // Degrees; also sets the percentage and moves the knob. Sends nothing.
    virtual void setHue(float hue);
    virtual float getHuePercentage() const;
    // A fraction of the full turn; also sets the hue and moves the knob. Sends nothing.
    virtual void setHuePercentage(float percentage);
    virtual SGSprite* getBackground() const;
    virtual void setBackground(SGSprite* sprite);
    virtual SGSprite* getSlider() const;
    virtual void setSlider(SGSprite* sprite);
    // Where the ring's lower-left corner was placed in the target.
    virtual SGPoint getStartPos() const;
    // Adds the ring (lower-left corner at position) and the knob to target.
    virtual bool initWithTargetAndPosition(SGNode* target, SGPoint position);

    // Dims the knob while disabled.
    void setEnabled(bool enabled) override;
    // Also covers the ring when it belongs to another node, so the scene offers the picker
    // the touches on it.
    SGRect getCascadeBoundingBox() override;
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    // Locations off the ring are ignored.
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;

private:
    // The ring's centre, in the target's space.
    SGPoint ringCentre() const;
    // Sets the hue from the location's angle about the ring's centre and sends
    // SGControlEventValueChanged when the location is on the ring; false otherwise.
    bool pickAt(SGPoint location);

    float m_hue = 0;
    float m_huePercentage = 0;
    Retained<SGSprite> m_background;
    Retained<SGSprite> m_slider;
    SGPoint m_startPos;
};

} // namespace engine2d::extension

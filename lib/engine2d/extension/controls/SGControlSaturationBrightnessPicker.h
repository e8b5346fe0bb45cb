#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"
#include "extension/controls/SGControlUtils.h"

namespace engine2d::extension
{

// A disc tinted with the current hue and a knob on it: touching inside the disc sets the
// saturation (from right to left) and the brightness (from bottom to top) inside a square box.
// The disc's three layers and the knob are children of the target the picker was made for; the
// picker's colour does not cascade to them.
class SGControlSaturationBrightnessPicker : public SGControl
{
public:
    SGControlSaturationBrightnessPicker();
    ~SGControlSaturationBrightnessPicker() override;

    // Autoreleased; null when the target is missing or the sprite frame cache lacks one of
    // the disc's or the knob's frames.
    static SGControlSaturationBrightnessPicker* create(SGNode* target, SGPoint position);

    virtual float getSaturation() const;
    virtual float getBrightness() const;
    virtual SGSprite* getBackground() const;
    virtual SGSprite* getOverlay() const;
    virtual SGSprite* getShadow() const;
    virtual SGSprite* getSlider() const;
    // The disc's lower-left corner in the target.
    virtual SGPoint getStartPos() const;
    // Adds the disc (lower-left corner at position) and the knob to target.
    virtual bool initWithTargetAndPosition(SGNode* target, SGPoint position);
    // Tints the disc with the pure colour of the hue.
    virtual void updateWithHSV(HSV hsv);
    // Moves the knob to the saturation and the value, which are then read back from its place.
    // Sends nothing.
    virtual void updateSliderWithHSV(HSV hsv);

    // Dims the knob while disabled.
    void setEnabled(bool enabled) override;
    // Also covers the disc when it belongs to another node, so the scene offers the picker
    // the touches on it.
    SGRect getCascadeBoundingBox() override;
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    // Locations outside the disc are ignored.
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;

private:
    SGPoint discCentre() const;
    float discRadius() const;
    // Puts the knob at the location, pulled back onto the disc's rim when outside, and reads
    // the saturation and brightness from the location limited to the picking box.
    void moveKnobTo(SGPoint location);
    // Moves the knob and sends SGControlEventValueChanged when the location is on the disc.
    bool pickAt(SGPoint location);

    float m_saturation = 0;
    float m_brightness = 0;
    Retained<SGSprite> m_background;
    Retained<SGSprite> m_overlay;
    Retained<SGSprite> m_shadow;
    Retained<SGSprite> m_slider;
    SGPoint m_startPos;
    int m_boxPos = 0;
    int m_boxSize = 0;
};

} // namespace engine2d::extension

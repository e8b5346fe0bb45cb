#pragma once

#include "core/base/Retained.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/controls/SGControl.h"
#include "extension/controls/SGControlHuePicker.h"
#include "extension/controls/SGControlSaturationBrightnessPicker.h"
#include "extension/controls/SGControlUtils.h"

namespace engine2d::extension
{

// A colour chooser: a panel with a hue ring and a saturation/brightness disc, all from the
// sprite sheet "extensions/SGControlColourPickerSpriteSheet.plist". Keeps the chosen colour as
// hue, saturation and value and as its own node colour; each change by touch sends
// SGControlEventValueChanged. Holds one reference to each of its three parts.
class SGControlColourPicker : public SGControl
{
public:
    SGControlColourPicker();
    ~SGControlColourPicker() override;

    // Autoreleased; null when the sprite sheet or one of its frames is missing.
    static SGControlColourPicker* create();

    bool init() override;

    virtual SGControlSaturationBrightnessPicker* getColourPicker() const;
    virtual void setColourPicker(SGControlSaturationBrightnessPicker* picker);
    virtual SGControlHuePicker* getHuePicker() const;
    virtual void setHuePicker(SGControlHuePicker* picker);
    virtual SGSprite* getBackground() const;
    virtual void setBackground(SGSprite* sprite);

    // The node colour, and both knobs moved to it; sends nothing.
    void setColor(const sgColor3B& color) override;
    // Also enables or disables both pickers.
    void setEnabled(bool enabled) override;
    // Never takes a touch: the pickers take them.
    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;

    // The chosen colour.
    HSV getHSV() const;

private:
    void hueSliderValueChanged(SGObject* sender, int controlEvent);
    void colourSliderValueChanged(SGObject* sender, int controlEvent);
    // The node colour from hsv, without touching hsv; then the event.
    void applyPickedColour();
    void refreshPickers();

    HSV m_hsv;
    Retained<SGControlSaturationBrightnessPicker> m_colourPicker;
    Retained<SGControlHuePicker> m_huePicker;
    Retained<SGSprite> m_background;
};

} // namespace engine2d::extension

#pragma once

#include <string>

namespace artmaker
{

// Sizes of the colour picker's pictures, in pixels. The hue ring's band and the disc are drawn
// where the pickers look for touches: with the ring at (8, 8) and the disc at (28, 28) of the
// panel, both centre on the point (-10, 0) of the panel's centre.
constexpr int kPanelWidth = 196;
constexpr int kPanelHeight = 176;
constexpr int kHueRingSide = 160;
constexpr float kHueRingInner = 59.0f;
constexpr float kHueRingOuter = 80.0f;
constexpr int kColourDiscSide = 120;
constexpr int kPickerKnobSide = 16;

// The colour picker's sheet "SGControlColourPickerSpriteSheet": "menuColourPanelBackground.png"
// (the panel), "huePickerBackground.png" (a ring of the hues, hue 0 on the left, rising
// counter-clockwise), "colourPickerBackground.png" (a white disc that the picker tints),
// "colourPickerOverlay.png" (white fading in from left to right), "colourPickerShadow.png"
// (black fading out from bottom to top) and "colourPicker.png" (the knob).
bool writeColourPickerSheet(const std::string& folder, std::string& error);

} // namespace artmaker

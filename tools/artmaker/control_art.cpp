/*
 * Draws the colour picker's pictures and packs them into one sheet. Each helper paints its own
 * canvas from circles or rounded boxes, and the ring and discs take their colour from a function
 * of the pixel's position. The three discs share one outline and differ only in shading, so they
 * line up when laid over each other.
 */
#include "artmaker/control_art.h"

#include "artmaker/Canvas.h"
#include "artmaker/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artmaker
{

namespace
{

constexpr float kDegreesPerRadian = 57.29578f;

uint8_t channel(float fraction)
{
    return static_cast<uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

// The pure colour of a hue in degrees: each channel a clamped triangle over the hue circle.
Rgba pureHue(float degrees)
{
    // Hue 0 gives clamped channels 1, 0, 0 (red); hue 60 gives sector 1 and 1, 1, 0 (yellow); hue
    // 180 gives 0, 1, 1 (cyan). Hue 360 comes out red again, so the circle closes without a seam.
    const float sector = degrees / 60.0f;
    return Rgba{channel(std::fabs(sector - 3.0f) - 1.0f), channel(2.0f - std::fabs(sector - 2.0f)),
                channel(2.0f - std::fabs(sector - 4.0f)), 255};
}

Canvas panel()
{
    Canvas picture(kPanelWidth, kPanelHeight);
    picture.fill(Canvas::roundedRect(0, 0, kPanelWidth, kPanelHeight, 12), 0, 0, kPanelWidth,
                 kPanelHeight, Rgba{60, 60, 68, 255});
    // Painted over the first box and inset by 3 pixels, so the darker colour remains as a border.
    picture.fill(Canvas::roundedRect(3, 3, kPanelWidth - 3, kPanelHeight - 3, 10), 0, 0,
                 kPanelWidth, kPanelHeight, Rgba{92, 92, 104, 255});
    return picture;
}

// Rows run downwards in the picture and upwards on screen, so the hue's angle takes y flipped.
Canvas hueRing()
{
    const float middle = kHueRingSide / 2.0f;
    Canvas picture(kHueRingSide, kHueRingSide);
    picture.fill(Canvas::minus(Canvas::circle(middle, middle, kHueRingOuter),
                               Canvas::circle(middle, middle, kHueRingInner)),
                 0, 0, kHueRingSide, kHueRingSide,
                 [middle](float x, float y)
                 { return pureHue(std::atan2(middle - y, x - middle) * kDegreesPerRadian + 180); });
    return picture;
}

// The shading receives picture coordinates, from 0 to kColourDiscSide, not offsets from the
// centre.
Canvas disc(const Canvas::Shading& colourAt)
{
    const float middle = kColourDiscSide / 2.0f;
    Canvas picture(kColourDiscSide, kColourDiscSide);
    picture.fill(Canvas::circle(middle, middle, middle), 0, 0, kColourDiscSide, kColourDiscSide,
                 colourAt);
    return picture;
}

// Two bands of 2 pixels each, white outside and dark inside; the middle stays transparent, so what
// lies under the knob shows through.
Canvas knob()
{
    const float middle = kPickerKnobSide / 2.0f;
    Canvas picture(kPickerKnobSide, kPickerKnobSide);
    picture.fill(Canvas::minus(Canvas::circle(middle, middle, middle),
                               Canvas::circle(middle, middle, middle - 2)),
                 0, 0, kPickerKnobSide, kPickerKnobSide, Rgba{255, 255, 255, 255});
    picture.fill(Canvas::minus(Canvas::circle(middle, middle, middle - 2),
                               Canvas::circle(middle, middle, middle - 4)),
                 0, 0, kPickerKnobSide, kPickerKnobSide, Rgba{20, 20, 20, 255});
    return picture;
}

} // namespace

bool writeColourPickerSheet(const std::string& folder, std::string& error)
{
    // Held as a float so that the divisions below give fractions. Pixel centres run from 0.5 to
    // 119.5, so the alpha goes from 1 to 254.
    const float side = kColourDiscSide;
    // At this width the panel, the ring and the first disc share the top row; the overlay would
    // need 606 pixels and starts the second.
    SpriteSheet sheet(512);
    sheet.add("menuColourPanelBackground.png", panel());
    sheet.add("huePickerBackground.png", hueRing());
    sheet.add("colourPickerBackground.png",
              disc([](float, float) { return Rgba{255, 255, 255, 255}; }));
    sheet.add("colourPickerOverlay.png",
              disc([side](float x, float) { return Rgba{255, 255, 255, channel(x / side)}; }));
    sheet.add("colourPickerShadow.png",
              disc([side](float, float y) { return Rgba{0, 0, 0, channel(y / side)}; }));
    sheet.add("colourPicker.png", knob());
    return sheet.write(folder, "SGControlColourPickerSpriteSheet", error);
}

} // namespace artmaker

#pragma once

namespace engine2d
{

class SGImage;

// The statistics display's character map, drawn here rather than shipped: 256 × 32 RGBA
// pixels holding white glyphs of 12 × 32 pixels for ".", "/", "0" to "9" and ":" in that
// order. Autoreleased; null when the image cannot be made.
SGImage* createStatsDigitsImage();

constexpr unsigned int kStatsGlyphWidth = 12;
constexpr unsigned int kStatsGlyphHeight = 32;
constexpr char kStatsFirstChar = '.';

} // namespace engine2d

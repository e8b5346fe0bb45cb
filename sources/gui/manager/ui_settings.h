#pragma once

namespace gui
{

// Process-wide settings of the UI library, set by the scripts. Main thread only.

// Screen units are design units × this factor; 1 at start.
float getScaleFactor();
void setScaleFactor(float factor);

// One row of the font-cache table: the design font size of a cache, its atlas size, and the
// size scaled by the scale factor (recomputed by the manager's init).
struct FontCacheRow
{
    int designSize;
    int atlasWidth;
    int atlasHeight;
    int scaledSize;
};

constexpr int kFontCacheRows = 4;

const FontCacheRow& getFontCacheRow(int row);
// Changes a row's design size and atlas size; a row outside 0 to 3 is ignored.
void setFontCacheSize(int row, int size, int width, int height);
// scaled size = (int)(scale factor × design size + 0.5) for every row.
void updateScaledFontSizes();

// Scale factor 1 and the initial table again; for test fixtures.
void resetUISettings();

} // namespace gui

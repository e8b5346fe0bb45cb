/*
 * Holds the UI scale factor and the font-cache table as plain globals. Changes to the factor or a
 * design size reach the scaled sizes only through updateScaledFontSizes.
 */
#include "gui/manager/ui_settings.h"

namespace gui
{

namespace
{
constexpr FontCacheRow kInitialRows[kFontCacheRows] = {
    {18, 1024, 1024, 18},
    {22, 1024, 2048, 22},
    {24, 1024, 2048, 24},
    {30, 2048, 2048, 30},
};

float g_scaleFactor = 1.0f;
FontCacheRow g_rows[kFontCacheRows] = {kInitialRows[0], kInitialRows[1], kInitialRows[2],
                                       kInitialRows[3]};
} // namespace

float getScaleFactor()
{
    return g_scaleFactor;
}

void setScaleFactor(float factor)
{
    g_scaleFactor = factor;
}

const FontCacheRow& getFontCacheRow(int row)
{
    // A row out of range gives row 0, so the reference is always valid.
    return g_rows[row >= 0 && row < kFontCacheRows ? row : 0];
}

void setFontCacheSize(int row, int size, int width, int height)
{
    if (row < 0 || row >= kFontCacheRows)
    {
        return;
    }
    // scaledSize keeps its old value until the next update.
    g_rows[row].designSize = size;
    g_rows[row].atlasWidth = width;
    g_rows[row].atlasHeight = height;
}

void updateScaledFontSizes()
{
    for (FontCacheRow& row : g_rows)
    {
        // Rounds to nearest: 1.25 × 18 = 22.5, plus 0.5 is 23.
        row.scaledSize =
            static_cast<int>(g_scaleFactor * static_cast<float>(row.designSize) + 0.5f);
    }
}

void resetUISettings()
{
    g_scaleFactor = 1.0f;
    for (int i = 0; i < kFontCacheRows; ++i)
    {
        g_rows[i] = kInitialRows[i];
    }
}

} // namespace gui

#pragma once

#include "gui/button/Button.h"

namespace gui
{

// Icon positions of icon and text buttons.
enum IconPosition
{
    ip_left = 0,
    ip_top = 1,
    ip_right = 2,
    ip_bottom = 3,
    ip_manual = 4
};

// A button with an icon from its skin, placed on one side or at a manual offset, scaled by
// the scale factor it was built under. Holds its current icon.
class IconButton : public Button
{
public:
    IconButton();

    // Autoreleased.
    static IconButton* create();

    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;
    void rememberPlacements() override;

    // The position mode (ip_ values).
    void setIconPos(int mode);
    // The manual offset, × the scale factor when scaled; the mode stays.
    void setIconPos(float x, float y, bool scaled = true);
    int getIconPosMode() const
    {
        return m_iconPosition;
    }
    IImage* getIcon() const
    {
        return m_icon.get();
    }

protected:
    void chooseIcon(int index);
    void layoutIcon();
    // The icon's size × the icon scale, truncated; 0 × 0 without an icon.
    void getScaledIconSize(int& width, int& height) const;

    engine2d::Retained<IImage> m_icon;
    ImagePlacement m_iconPlacement;
    int m_iconPosition = ip_left;
    engine2d::SGPoint m_iconOffset;
    float m_iconScale;
};

} // namespace gui

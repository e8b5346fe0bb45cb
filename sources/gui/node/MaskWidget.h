#pragma once

#include "gui/widgets/StaticImage.h"

#include <map>

namespace gui
{

// The widget node's top layer: widgets added to it leave their parent but keep their place
// on screen, and are drawn and touched above everything else until they are given back. It
// takes every touch that lands on it, so nothing below gets one while it is enabled.
class MaskWidget : public StaticImage
{
public:
    // Where a widget came from. The parent is held, so it is there to take the widget back.
    struct WidgetInfo
    {
        engine2d::Retained<Widget> parent;
        engine2d::SGPoint position;
    };

    ~MaskWidget() override;

    // Autoreleased.
    static MaskWidget* create();

    bool onTouchBegan(const engine2d::SGPoint& point) override;
    // Moves the widget from its parent to the mask at its current screen position.
    void addWidget(Widget* widget) override;
    // Gives the widget back to its previous parent at its previous position.
    void removeWidget(Widget* widget) override;
    // Gives every widget back.
    void clear();

private:
    std::map<Widget*, WidgetInfo> m_records;
};

} // namespace gui

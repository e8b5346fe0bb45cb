#pragma once

#include "gui/widgets/StaticImage.h"

namespace gui
{

// The plain scrolling container. Once it has a scroll bar, its children live in an inner
// content widget that it moves up as the vertical offset grows; a panel scrolls vertically
// only, whichever bar it has.
class Panel : public StaticImage
{
public:
    // Autoreleased.
    static Panel* create();

    void addWidget(Widget* child) override;
    void removeWidget(Widget* child) override;
    bool hasChild(Widget* child) const override;
    void onScrollV(int offset) override;

    // Fits the content widget and the bar's content length to the visible children; with
    // reset, scrolls back to the top, else keeps the offset within the new range.
    void updateScroll(bool reset = true);

    // Null until the panel has a scroll bar and a child, or updateScroll ran.
    Widget* getContent() const
    {
        return m_content;
    }

private:
    Widget* ensureContent();

    Widget* m_content = nullptr;
};

} // namespace gui

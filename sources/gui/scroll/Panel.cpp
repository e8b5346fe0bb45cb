/*
 * Scrolls children by moving one inner content widget that holds them. Without a bar, adding,
 * removing and lookup act on the panel itself; with one they are passed to the content, which is
 * made on first need. updateScroll() measures the visible children, then sets the content size and
 * the bar's range, so it has to run again for that range to follow children that were added, moved
 * or hidden.
 */
#include "gui/scroll/Panel.h"

#include "gui/scroll/Scroll.h"

#include <algorithm>

namespace gui
{

Panel* Panel::create()
{
    auto* widget = new Panel();
    widget->autorelease();
    return widget;
}

Widget* Panel::ensureContent()
{
    if (m_content == nullptr)
    {
        m_content = Widget::create();
        m_content->setSize(m_screenSize, false);
        // Panel::addWidget would hand the content to itself, since m_content is already set, so
        // the base method is called by name.
        Widget::addWidget(m_content);
    }
    return m_content;
}

void Panel::addWidget(Widget* child)
{
    if (getScrollBar() == nullptr)
    {
        StaticImage::addWidget(child);
        return;
    }
    ensureContent()->addWidget(child);
}

void Panel::removeWidget(Widget* child)
{
    if (getScrollBar() == nullptr)
    {
        StaticImage::removeWidget(child);
        return;
    }
    ensureContent()->removeWidget(child);
}

bool Panel::hasChild(Widget* child) const
{
    if (getScrollBar() == nullptr || m_content == nullptr)
    {
        // A panel with a bar makes its content on first use; until then nothing is in it.
        return getScrollBar() == nullptr && StaticImage::hasChild(child);
    }
    return m_content->hasChild(child);
}

void Panel::onScrollV(int offset)
{
    if (m_content != nullptr)
    {
        // An offset of 30 puts the content at y = -30; x is kept.
        m_content->setPosition(
            engine2d::SGPoint(m_content->getPosition(false).x, static_cast<float>(-offset)),
            false);
    }
}

void Panel::updateScroll(bool reset)
{
    Scroll* bar = getScrollBar();
    if (bar == nullptr)
    {
        return;
    }
    Widget* content = ensureContent();
    const bool isHorizontal = bar->isHorizontal();
    int extent = 0;
    for (const engine2d::Retained<Widget>& child : content->getChildren())
    {
        if (!child->getVisible())
        {
            continue;
        }
        const engine2d::SGPoint position = child->getPosition(false);
        const engine2d::SGSize size = child->getSize(false);
        const float end = isHorizontal ? position.x + size.width : position.y + size.height;
        // Farthest edge, not a sum: children ending at 120 and 90 give 120.
        extent = std::max(extent, static_cast<int>(end));
    }
    const auto panelLength =
        static_cast<int>(isHorizontal ? m_screenSize.width : m_screenSize.height);
    if (extent < panelLength)
    {
        bar->setOffset(0);
        content->setPosition(engine2d::SGPoint(), false);
        extent = panelLength;
    }
    content->setSize(isHorizontal
                         ? engine2d::SGSize(static_cast<float>(extent), m_screenSize.height)
                         : engine2d::SGSize(m_screenSize.width, static_cast<float>(extent)),
                     false);
    bar->setContentLength(extent);
    if (reset)
    {
        bar->setOffset(0);
        content->setPosition(engine2d::SGPoint(), false);
        return;
    }
    const int maxOffset = extent - bar->getViewLength();
    // If the content shrank from 800 to 500 with a view of 200, an offset of 350 is pulled back to
    // 300. setOffset() does not notify the panel, so the handler is called here.
    if (static_cast<float>(maxOffset) < bar->getOffset())
    {
        bar->setOffset(maxOffset);
        if (isHorizontal)
        {
            onScrollH(maxOffset);
        }
        else
        {
            onScrollV(maxOffset);
        }
    }
}

} // namespace gui

/*
 * Borrows widgets from their parents and gives them back. addWidget records the parent and the
 * unscaled position, and removeWidget uses the record to undo the move.
 */
#include "gui/node/MaskWidget.h"

namespace gui
{

MaskWidget::~MaskWidget()
{
    clear();
}

MaskWidget* MaskWidget::create()
{
    auto* widget = new MaskWidget();
    widget->autorelease();
    return widget;
}

bool MaskWidget::onTouchBegan(const engine2d::SGPoint&)
{
    return true;
}

void MaskWidget::addWidget(Widget* widget)
{
    if (widget == nullptr || widget == this)
    {
        return;
    }
    // The old parent may hold the only reference.
    engine2d::Retained<Widget> keep(widget);
    Widget* parent = widget->getParent();
    if (parent == this)
    {
        return;
    }
    // A widget without a parent gets no record, so removeWidget later just detaches it.
    if (parent != nullptr)
    {
        WidgetInfo& record = m_records[widget];
        record.parent.reset(parent);
        record.position = widget->getPosition(false);
        // Read before the widget leaves its parent, as the absolute position depends on the
        // ancestors.
        const engine2d::SGPoint screen = widget->getAbsPos(false);
        parent->removeWidget(widget);
        widget->setPosition(screen, false);
    }
    StaticImage::addWidget(widget);
}

void MaskWidget::removeWidget(Widget* widget)
{
    if (widget == nullptr)
    {
        return;
    }
    engine2d::Retained<Widget> keep(widget);
    StaticImage::removeWidget(widget);
    auto it = m_records.find(widget);
    if (it == m_records.end())
    {
        return;
    }
    WidgetInfo record = std::move(it->second);
    // Erased before the parent takes the widget back, so clear() moves on with each call.
    m_records.erase(it);
    record.parent->addWidget(widget);
    // The old position is meaningful only under the old parent.
    if (widget->getParent() == record.parent.get())
    {
        widget->setPosition(record.position, false);
    }
}

void MaskWidget::clear()
{
    while (!m_records.empty())
    {
        removeWidget(m_records.begin()->first);
    }
}

} // namespace gui

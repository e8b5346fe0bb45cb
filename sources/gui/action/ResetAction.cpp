/*
 * Clears the local matrix of the widget it holds when the action updates; a copy holds the same
 * widget.
 */
#include "gui/action/ResetAction.h"

#include "gui/widget/Widget.h"

namespace gui
{

ResetAction::ResetAction(Widget* widget) : m_widget(widget)
{
}

ResetAction* ResetAction::create(Widget* widget)
{
    auto* action = new ResetAction(widget);
    action->autorelease();
    return action;
}

engine2d::SGObject* ResetAction::copyInto(engine2d::SGCopyTarget* target)
{
    auto* copy = copyObjectFor<ResetAction>(target);
    copy->m_widget = m_widget;
    // Wrapping the copy as the target makes the base class fill in this object.
    engine2d::SGCopyTarget base(copy);
    SGActionInstant::copyInto(&base);
    return copy;
}

void ResetAction::update(float)
{
    if (m_widget)
    {
        m_widget->setLocalMatrix(nullptr);
    }
}

} // namespace gui

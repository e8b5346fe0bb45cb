#pragma once

#include "core/actions/SGActionInstant.h"
#include "core/base/Retained.h"

namespace gui
{

class Widget;

// The base of actions that work on widgets rather than on the node they run on.
class WidgetAction
{
public:
    virtual ~WidgetAction() = default;
};

// An instant action that takes a widget's local matrix away, so the widget is drawn
// untransformed again. Holds its widget; without one it does nothing.
class ResetAction : public WidgetAction, public engine2d::SGActionInstant
{
public:
    ResetAction() = default;
    explicit ResetAction(Widget* widget);

    // Autoreleased.
    static ResetAction* create(Widget* widget);

    engine2d::SGObject* copyInto(engine2d::SGCopyTarget* target) override;
    void update(float time) override;

private:
    engine2d::Retained<Widget> m_widget;
};

} // namespace gui

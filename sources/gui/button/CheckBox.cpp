/*
 * Adds a checked state to the text button, and a combo box that keeps no list.
 */
#include "gui/button/CheckBox.h"

namespace gui
{

CheckBox* CheckBox::create()
{
    auto* widget = new CheckBox();
    widget->autorelease();
    return widget;
}

void CheckBox::onTouchEnded(const engine2d::SGPoint& point)
{
    TextButton::onTouchEnded(point);
    // The flip comes after the base class has fired the up event and before the event type is
    // chosen from the new state.
    setChecked(!getChecked());
    fireEvent(getChecked() ? EVENT_CHECKBOX_CHECKED : EVENT_CHECKBOX_UNCHECKED);
}

void CheckBox::refreshContent()
{
    refreshAsCheckable();
}

ComboBox* ComboBox::create()
{
    auto* widget = new ComboBox();
    widget->autorelease();
    return widget;
}

Widget* ComboBox::getListBox() const
{
    return nullptr;
}

void ComboBox::setListBox(Widget*)
{
}

} // namespace gui

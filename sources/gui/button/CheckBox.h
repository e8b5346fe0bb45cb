#pragma once

#include "gui/button/TextButton.h"

namespace gui
{

// A text button that flips its checked state on each complete press and posts
// EVENT_CHECKBOX_CHECKED or EVENT_CHECKBOX_UNCHECKED after the button's up event. Its images
// follow the checked state; it ignores the pressed scale.
class CheckBox : public TextButton
{
public:
    // Autoreleased.
    static CheckBox* create();

    void onTouchEnded(const engine2d::SGPoint& point) override;
    void refreshContent() override;
};

// A text button without a list: the combo box's list accessors hold nothing.
class ComboBox : public TextButton
{
public:
    // Autoreleased.
    static ComboBox* create();

    // Always null.
    Widget* getListBox() const;
    // Ignored.
    void setListBox(Widget* listBox);
};

} // namespace gui

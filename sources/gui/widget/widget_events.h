#pragma once

namespace gui
{

class Widget;

// Ids of widget events; the scripts see them as the EVENT_ constants. 0 names no event.
enum WidgetEvent
{
    EVENT_NONE = 0,
    EVENT_TOUCH_BEGAN = 1,
    EVENT_TOUCH_MOVED = 2,
    EVENT_TOUCH_ENDED = 3,
    EVENT_TOUCH_CANCELLED = 4,
    EVENT_TOUCH_MISSED = 5,
    EVENT_TOUCH_HOLLOWED = 6,
    EVENT_BUTTON_DOWN = 7,
    EVENT_BUTTON_UP = 8,
    EVENT_CHECKBOX_CHECKED = 9,
    EVENT_CHECKBOX_UNCHECKED = 10,
    EVENT_RADIOBUTTON_CHECKED = 11,
    EVENT_RADIOBUTTON_UNCHECKED = 12,
    EVENT_PROGERSSBAR_PERCENT_CHANGED = 13,
    EVENT_LISTBOX_ITEM_SELECTED = 14,
    EVENT_PACKAGECELL_CHECKED = 15,
    EVENT_PACKAGECELL_UNCHECKED = 16,
    EVENT_RICHLIST_CELLUPDATE = 17,
    EVENT_RICHLIST_SELECTIDX_CHANGED = 18,
    EVENT_PAGELIST_PAGEUPDATE = 19,
    EVENT_PAGELIST_PAGEIDX_CHANGED = 20,
    EVENT_EDITBOX_keyboardWillShow = 21,
    EVENT_EDITBOX_keyboardDidShow = 22,
    EVENT_EDITBOX_keyboardWillHide = 23,
    EVENT_EDITBOX_keyboardDidHide = 24,
    EVENT_LABEL_RESIZE = 25
};

// One widget event: its id, the widget where it arose and the widget whose receivers are
// being served. Copied by value; the pointers are not owned (the event queue holds its own
// references while an event waits).
struct Event
{
    int type = EVENT_NONE;
    Widget* origin = nullptr;
    Widget* target = nullptr;
};

} // namespace gui

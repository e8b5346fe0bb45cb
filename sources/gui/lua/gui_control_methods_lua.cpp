/*
 * Supplies the script methods of the concrete controls: buttons, images, labels, edit boxes,
 * cells, bars and lists. A call wraps the Lua state in a GuiArgs, takes the control from argument
 * 1, reads the script's own arguments from index 2 on and calls the C++ member. Where one member
 * and a plain value are enough, the tables use the GuiMethods templates; the hand-written
 * functions handle points, strings, several numbers or optional flags. The value a function
 * returns is the number of results it left on the Lua stack, so the setters return 0. Each table
 * becomes one constant that gui_lua.cpp binds to a metatable.
 */
#include "gui/lua/gui_methods_lua.h"

#include "gui/button/Button.h"
#include "gui/button/CheckBox.h"
#include "gui/button/IconButton.h"
#include "gui/button/RadioButton.h"
#include "gui/button/TextButton.h"
#include "gui/editbox/EditBox.h"
#include "gui/image/IImage.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/scroll/Panel.h"
#include "gui/text/ITextImage.h"
#include "gui/widgets/Frame.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/PackageCell.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/StaticImage.h"
#include "scripting/lua/kit/ownership.h"

namespace gui_lua
{

namespace
{

using namespace gui;

// Pushes by length and not as a C string, so zeros inside the text survive, matching
// GuiArgs::string on the way in.
int pushString(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// One integer placement, or x, y and a flag: any other count changes nothing.
int setIconPos(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<IconButton>();
    // Self sits at index 1 and is left out of the count: button:setIconPos(10, 20, false) has a
    // top of 4 and a count of 3. With button:setIconPos(10, 20) the count is 2, so neither branch
    // runs. An explicit nil at the end still counts as an argument.
    const int count = lua_gettop(L) - 1;
    if (count == 1)
    {
        button->setIconPos(static_cast<int>(args.integer(2)));
    }
    else if (count == 3)
    {
        button->setIconPos(static_cast<float>(args.number(2)), static_cast<float>(args.number(3)),
                           args.flag(4, true));
    }
    return 0;
}

// Self is stored before the value is read, which fixes the order of the checks: a bad self is
// reported ahead of a bad argument. The other setters here follow the same pattern.
int textButtonSetHAlign(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    button->setHAlign(static_cast<int>(args.integer(2)));
    return 0;
}

int textButtonSetVAlign(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    button->setVAlign(static_cast<int>(args.integer(2)));
    return 0;
}

// Both arguments may be left out: button:setGap() passes a gap of 0 and a flag of true.
int setGap(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    button->setGap(static_cast<int>(args.optInteger(2, 0)), args.flag(3, true));
    return 0;
}

int setTextPos(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    button->setTextPos(static_cast<float>(args.number(2)), static_cast<float>(args.number(3)),
                       args.flag(4, true));
    return 0;
}

int textButtonSetTextImage(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    // The handle is looked up as "gui.TextImage", the class that getTextImage uses for the object
    // it gives back, so a result of the getter can be passed in again.
    button->setTextImage(args.handle<ITextImage>(2, kTextImageClass, true));
    return 0;
}

int textButtonSetText(lua_State* L)
{
    const GuiArgs args(L);
    auto* button = args.self<TextButton>();
    button->setText(args.string(2));
    return 0;
}

// Takes four separate numbers after self, in the order x, y, width, height. All four are read into
// a local block before the image is touched, so an argument error leaves the old clip in place.
int setClip(lua_State* L)
{
    const GuiArgs args(L);
    auto* image = args.self<StaticImage>();
    Block clip;
    clip.x = static_cast<float>(args.number(2));
    clip.y = static_cast<float>(args.number(3));
    clip.width = static_cast<float>(args.number(4));
    clip.height = static_cast<float>(args.number(5));
    image->setClip(clip);
    return 0;
}

int updateScroll(lua_State* L)
{
    const GuiArgs args(L);
    args.self<Panel>()->updateScroll(args.flag(2, true));
    return 0;
}

int setAlign(lua_State* L)
{
    const GuiArgs args(L);
    auto* frame = args.self<Frame>();
    // Needed only because point reports where its argument ended. Nothing follows the point here,
    // so the index is not read again.
    int nextIndex = 0;
    frame->setAlign(args.point(2, nextIndex));
    return 0;
}

// Differs from the text button's setter in the class it asks for: a label takes a
// "gui.LabelImage", which is registered as a child of "gui.TextImage".
int labelSetTextImage(lua_State* L)
{
    const GuiArgs args(L);
    auto* label = args.self<Label>();
    label->setTextImage(args.handle<ILabelImage>(2, kLabelImageClass, true));
    return 0;
}

// Also registered as setText for edit boxes, whose handle class descends from "gui.Label", so self
// is taken as a Label for both.
int labelSetText(lua_State* L)
{
    const GuiArgs args(L);
    auto* label = args.self<Label>();
    label->setText(args.string(2));
    return 0;
}

// No value for a label without a label image: it has no text.
int labelGetText(lua_State* L)
{
    const GuiArgs args(L);
    const std::string* text = args.self<Label>()->getText();
    return text != nullptr ? pushString(L, *text) : 0;
}

// One body for the const int measures of a label that take a flag; the member is a template
// argument, so each table row gets its own plain Lua function. The flag is true when the script
// leaves it out.
template <int (Label::*Member)(bool) const> int labelMeasure(lua_State* L)
{
    const GuiArgs args(L);
    auto* label = args.self<Label>();
    lua_pushinteger(L, (label->*Member)(args.flag(2, true)));
    return 1;
}

int getDeltaH(lua_State* L)
{
    const GuiArgs args(L);
    // The flag is fixed to false here, so anything a script passes after self has no effect,
    // unlike in labelMeasure.
    lua_pushinteger(L, args.self<Label>()->getDeltaH(false));
    return 1;
}

// Needed beside labelGetText because the two members differ: the label's gives a pointer that may
// be null, while this one gives text directly, so a script gets exactly one result, even for empty
// text.
int editBoxGetText(lua_State* L)
{
    const GuiArgs args(L);
    return pushString(L, args.self<EditBox>()->getText());
}

// Shared by setIconPos and setTextPos of a cell, which both take an offset and a flag.
template <void (PackageCell::*Member)(const engine2d::SGPoint&, bool)>
int setCellOffset(lua_State* L)
{
    const GuiArgs args(L);
    auto* cell = args.self<PackageCell>();
    // The flag's position depends on the form of the offset. For cell:setIconPos(3, 4, false) the
    // numbers are at 2 and 3 and flagIndex becomes 4; for cell:setIconPos(p, false) with a
    // "gui.UIPoint" it becomes 3.
    int flagIndex = 0;
    // Read in a statement of its own because C++ does not fix the order in which call arguments
    // are evaluated: inside the call below, flagIndex might be used while it is still 0.
    const engine2d::SGPoint offset = args.point(2, flagIndex);
    (cell->*Member)(offset, args.flag(flagIndex, true));
    return 0;
}

// The item may be a handle of a class derived from "gui.Widget", such as a button or a frame. The
// integer after it is optional and becomes 0 when missing.
int pushBack(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<ListBox>();
    Widget* item = args.handle<Widget>(2, kWidgetClass, true);
    list->pushBack(item, static_cast<int>(args.optInteger(3, 0)));
    return 0;
}

// The integer at index 2 is required here, while pushBack lets its integer default to 0.
int getCount(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<ListBox>();
    lua_pushinteger(L, list->getCount(static_cast<int>(args.integer(2))));
    return 1;
}

int setCount(lua_State* L)
{
    const GuiArgs args(L);
    auto* list = args.self<ListBox>();
    list->setCount(static_cast<int>(args.integer(2)), static_cast<int>(args.integer(3)));
    return 0;
}

// The combo box keeps no list box: the getter gives nil and the setter does nothing.
int getListBox(lua_State* L)
{
    const GuiArgs args(L);
    // Called for its check alone: a released or wrong self still raises an error, as it does in
    // methods that use the object.
    args.self<ComboBox>();
    lua_pushnil(L);
    return 1;
}

int setListBox(lua_State* L)
{
    const GuiArgs args(L);
    args.self<ComboBox>();
    return 0;
}

} // namespace

// Handles of the child classes find these methods too, since the registration chains the
// metatables. enableScale therefore works on icon buttons, text buttons, check boxes, radio
// buttons and combo boxes without being listed again.
const engine2d::ScriptFunction kButtonMethodList[] = {
    {"enableScale", GuiMethods::setBoolean<&Button::enableScale>},
};
const engine2d::ScriptFunctions kButtonMethods = kButtonMethodList;

const engine2d::ScriptFunction kIconButtonMethodList[] = {
    {"setIconPos", setIconPos},
};
const engine2d::ScriptFunctions kIconButtonMethods = kIconButtonMethodList;

// Check boxes, radio buttons and combo boxes are registered as children of this class, so their
// setText and alignment methods come from this table. setIconPos is missing because it is found in
// the icon button's table, the parent.
const engine2d::ScriptFunction kTextButtonMethodList[] = {
    {"setHAlign", textButtonSetHAlign},
    {"setVAlign", textButtonSetVAlign},
    {"setGap", setGap},
    {"setTextPos", setTextPos},
    {"setTextImage", textButtonSetTextImage},
    {"getTextImage", GuiMethods::getObject<&TextButton::getTextImage, kTextImageClass>},
    {"setText", textButtonSetText},
};
const engine2d::ScriptFunctions kTextButtonMethods = kTextButtonMethodList;

const engine2d::ScriptFunction kRadioButtonMethodList[] = {
    {"setGroupID", GuiMethods::setInteger<&RadioButton::setGroupID>},
    {"checked", GuiMethods::call<&RadioButton::checked>},
};
const engine2d::ScriptFunctions kRadioButtonMethods = kRadioButtonMethodList;

const engine2d::ScriptFunction kStaticImageMethodList[] = {
    {"setImage", GuiMethods::setObject<&StaticImage::setImage>},
    {"getImage", GuiMethods::getObject<&StaticImage::getImage, kImageClass>},
    {"setClip", setClip},
};
const engine2d::ScriptFunctions kStaticImageMethods = kStaticImageMethodList;

const engine2d::ScriptFunction kPanelMethodList[] = {
    {"updateScroll", updateScroll},
};
const engine2d::ScriptFunctions kPanelMethods = kPanelMethodList;

const engine2d::ScriptFunction kFrameMethodList[] = {
    {"setAlign", setAlign},
};
const engine2d::ScriptFunctions kFrameMethods = kFrameMethodList;

// getTextHeight and getTextWidth are two instances of labelMeasure, whereas getDeltaH has its own
// function because it takes no flag from the script.
const engine2d::ScriptFunction kLabelMethodList[] = {
    {"setTextImage", labelSetTextImage},
    {"getTextImage", GuiMethods::getObject<&Label::getTextImage, kLabelImageClass>},
    {"setText", labelSetText},
    {"getText", labelGetText},
    {"setResizeble", GuiMethods::setBoolean<&Label::setResizeble>},
    {"getDeltaH", getDeltaH},
    {"getTextHeight", labelMeasure<&Label::getTextHeight>},
    {"getTextWidth", labelMeasure<&Label::getTextWidth>},
};
const engine2d::ScriptFunctions kLabelMethods = kLabelMethodList;

// A class's own table is searched before its parent's, so getText here hides the label's version,
// which would look for a label image. Methods not listed, such as getTextHeight, still come from
// "gui.Label".
const engine2d::ScriptFunction kEditBoxMethodList[] = {
    {"setText", labelSetText},
    {"getText", editBoxGetText},
    {"setMaxChars", GuiMethods::setInteger<&EditBox::setMaxChars>},
    {"getMaxChars", GuiMethods::getInteger<&EditBox::getMaxChars>},
    {"setNumeric", GuiMethods::setBoolean<&EditBox::setNumeric>},
    {"getNumeric", GuiMethods::getBoolean<&EditBox::getNumeric>},
    {"setPassword", GuiMethods::setBoolean<&EditBox::setPassword>},
    {"getPassword", GuiMethods::getBoolean<&EditBox::getPassword>},
    {"getNotifyInfo", GuiMethods::getNumber<&EditBox::getNotifyInfo>},
    {"adjustPosition", GuiMethods::call<&EditBox::adjustPosition>},
};
const engine2d::ScriptFunctions kEditBoxMethods = kEditBoxMethodList;

// setIconPos here is unrelated to the icon button's method of the same name: a cell is a direct
// child of "gui.Widget", takes a point or two numbers, and has no form with a single integer.
const engine2d::ScriptFunction kPackageCellMethodList[] = {
    {"setIconPos", setCellOffset<&PackageCell::setIconPos>},
    {"setTextPos", setCellOffset<&PackageCell::setTextPos>},
    {"setTextImage", GuiMethods::setObject<&PackageCell::setTextImage>},
    {"getTextImage", GuiMethods::getObject<&PackageCell::getTextImage, kLabelImageClass>},
    {"setIconImage", GuiMethods::setObject<&PackageCell::setIconImage>},
    {"getIconImage", GuiMethods::getObject<&PackageCell::getIconImage, kImageClass>},
};
const engine2d::ScriptFunctions kPackageCellMethods = kPackageCellMethodList;

const engine2d::ScriptFunction kProgressBarMethodList[] = {
    {"setProgress", GuiMethods::setObject<&ProgressBar::setProgress>},
    {"setBackground", GuiMethods::setObject<&ProgressBar::setBackground>},
    {"getPercent", GuiMethods::getNumber<&ProgressBar::getPercent>},
    {"setPercent", GuiMethods::setNumber<&ProgressBar::setPercent>},
};
const engine2d::ScriptFunctions kProgressBarMethods = kProgressBarMethodList;

const engine2d::ScriptFunction kListBoxMethodList[] = {
    {"pushBack", pushBack},
    {"showTag", GuiMethods::setInteger<&ListBox::showTag>},
    {"scrollToBegin", GuiMethods::call<&ListBox::scrollToBegin>},
    {"scrollToEnd", GuiMethods::call<&ListBox::scrollToEnd>},
    {"getCount", getCount},
    {"setCount", setCount},
};
const engine2d::ScriptFunctions kListBoxMethods = kListBoxMethodList;

const engine2d::ScriptFunction kComboBoxMethodList[] = {
    {"getListBox", getListBox},
    {"setListBox", setListBox},
};
const engine2d::ScriptFunctions kComboBoxMethods = kComboBoxMethodList;

} // namespace gui_lua

#include "gui/lua/gui_methods_lua.h"

#include "gui/button/Button.h"
#include "gui/button/CheckBox.h"
#include "gui/button/IconButton.h"
#include "gui/button/RadioButton.h"
#include "gui/button/TextButton.h"
#include "gui/editbox/EditBox.h"
#include "gui/image/IImage.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/scroll/Panel.h"
#include "gui/text/ITextImage.h"
#include "gui/widgets/Frame.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/PackageCell.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/StaticImage.h"

namespace gui_lua
{

namespace
{

using namespace gui;

int pushString(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

// One integer placement, or x, y and a flag: any other count changes nothing.
int setIconPos(lua_State* L)
{
    auto* button = self<IconButton>(L);
    const int count = lua_gettop(L) - 1;
    if (count == 1)
    {
        button->setIconPos(static_cast<int>(checkInteger(L, 2)));
    }
    else if (count == 3)
    {
        button->setIconPos(static_cast<float>(checkNumber(L, 2)),
                           static_cast<float>(checkNumber(L, 3)), optFlag(L, 4));
    }
    return 0;
}

int textButtonSetHAlign(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setHAlign(static_cast<int>(checkInteger(L, 2)));
    return 0;
}

int textButtonSetVAlign(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setVAlign(static_cast<int>(checkInteger(L, 2)));
    return 0;
}

int setGap(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setGap(static_cast<int>(optInteger(L, 2, 0)), optFlag(L, 3));
    return 0;
}

int setTextPos(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setTextPos(static_cast<float>(checkNumber(L, 2)),
                       static_cast<float>(checkNumber(L, 3)), optFlag(L, 4));
    return 0;
}

int textButtonSetTextImage(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setTextImage(optObject<ITextImage>(L, 2, kTextImageClass));
    return 0;
}

int textButtonSetText(lua_State* L)
{
    auto* button = self<TextButton>(L);
    button->setText(checkString(L, 2));
    return 0;
}

int setClip(lua_State* L)
{
    auto* image = self<StaticImage>(L);
    Block clip;
    clip.x = static_cast<float>(checkNumber(L, 2));
    clip.y = static_cast<float>(checkNumber(L, 3));
    clip.width = static_cast<float>(checkNumber(L, 4));
    clip.height = static_cast<float>(checkNumber(L, 5));
    image->setClip(clip);
    return 0;
}

int updateScroll(lua_State* L)
{
    self<Panel>(L)->updateScroll(optFlag(L, 2));
    return 0;
}

int setAlign(lua_State* L)
{
    auto* frame = self<Frame>(L);
    int nextIndex = 0;
    frame->setAlign(checkPoint(L, 2, nextIndex));
    return 0;
}

int labelSetTextImage(lua_State* L)
{
    auto* label = self<Label>(L);
    label->setTextImage(optObject<ILabelImage>(L, 2, kLabelImageClass));
    return 0;
}

int labelSetText(lua_State* L)
{
    auto* label = self<Label>(L);
    label->setText(checkString(L, 2));
    return 0;
}

// No value for a label without a label image: it has no text.
int labelGetText(lua_State* L)
{
    const std::string* text = self<Label>(L)->getText();
    return text != nullptr ? pushString(L, *text) : 0;
}

template <int (Label::*Member)(bool) const> int labelMeasure(lua_State* L)
{
    auto* label = self<Label>(L);
    lua_pushinteger(L, (label->*Member)(optFlag(L, 2)));
    return 1;
}

int getDeltaH(lua_State* L)
{
    lua_pushinteger(L, self<Label>(L)->getDeltaH(false));
    return 1;
}

int editBoxGetText(lua_State* L)
{
    return pushString(L, self<EditBox>(L)->getText());
}

template <void (PackageCell::*Member)(const engine2d::SGPoint&, bool)>
int setCellOffset(lua_State* L)
{
    auto* cell = self<PackageCell>(L);
    int flagIndex = 0;
    const engine2d::SGPoint offset = checkPoint(L, 2, flagIndex);
    (cell->*Member)(offset, optFlag(L, flagIndex));
    return 0;
}

int pushBack(lua_State* L)
{
    auto* list = self<ListBox>(L);
    Widget* item = optObject<Widget>(L, 2, kWidgetClass);
    list->pushBack(item, static_cast<int>(optInteger(L, 3, 0)));
    return 0;
}

int getCount(lua_State* L)
{
    auto* list = self<ListBox>(L);
    lua_pushinteger(L, list->getCount(static_cast<int>(checkInteger(L, 2))));
    return 1;
}

int setCount(lua_State* L)
{
    auto* list = self<ListBox>(L);
    list->setCount(static_cast<int>(checkInteger(L, 2)),
                   static_cast<int>(checkInteger(L, 3)));
    return 0;
}

// The combo box keeps no list box: the getter gives nil and the setter does nothing.
int getListBox(lua_State* L)
{
    self<ComboBox>(L);
    lua_pushnil(L);
    return 1;
}

int setListBox(lua_State* L)
{
    self<ComboBox>(L);
    return 0;
}

} // namespace

const luaL_Reg kButtonMethods[] = {
    {"enableScale", setBooleanMethod<&Button::enableScale>},
    {nullptr, nullptr},
};

const luaL_Reg kIconButtonMethods[] = {
    {"setIconPos", setIconPos},
    {nullptr, nullptr},
};

const luaL_Reg kTextButtonMethods[] = {
    {"setHAlign", textButtonSetHAlign},
    {"setVAlign", textButtonSetVAlign},
    {"setGap", setGap},
    {"setTextPos", setTextPos},
    {"setTextImage", textButtonSetTextImage},
    {"getTextImage", getObjectMethod<&TextButton::getTextImage, kTextImageClass>},
    {"setText", textButtonSetText},
    {nullptr, nullptr},
};

const luaL_Reg kRadioButtonMethods[] = {
    {"setGroupID", setIntegerMethod<&RadioButton::setGroupID>},
    {"checked", callMethod<&RadioButton::checked>},
    {nullptr, nullptr},
};

const luaL_Reg kStaticImageMethods[] = {
    {"setImage", setObjectMethod<&StaticImage::setImage>},
    {"getImage", getObjectMethod<&StaticImage::getImage, kImageClass>},
    {"setClip", setClip},
    {nullptr, nullptr},
};

const luaL_Reg kPanelMethods[] = {
    {"updateScroll", updateScroll},
    {nullptr, nullptr},
};

const luaL_Reg kFrameMethods[] = {
    {"setAlign", setAlign},
    {nullptr, nullptr},
};

const luaL_Reg kLabelMethods[] = {
    {"setTextImage", labelSetTextImage},
    {"getTextImage", getObjectMethod<&Label::getTextImage, kLabelImageClass>},
    {"setText", labelSetText},
    {"getText", labelGetText},
    {"setResizeble", setBooleanMethod<&Label::setResizeble>},
    {"getDeltaH", getDeltaH},
    {"getTextHeight", labelMeasure<&Label::getTextHeight>},
    {"getTextWidth", labelMeasure<&Label::getTextWidth>},
    {nullptr, nullptr},
};

const luaL_Reg kEditBoxMethods[] = {
    {"setText", labelSetText},
    {"getText", editBoxGetText},
    {"setMaxChars", setIntegerMethod<&EditBox::setMaxChars, unsigned int>},
    {"getMaxChars", getIntegerMethod<&EditBox::getMaxChars>},
    {"setNumeric", setBooleanMethod<&EditBox::setNumeric>},
    {"getNumeric", getBooleanMethod<&EditBox::getNumeric>},
    {"setPassword", setBooleanMethod<&EditBox::setPassword>},
    {"getPassword", getBooleanMethod<&EditBox::getPassword>},
    {"getNotifyInfo", getNumberMethod<&EditBox::getNotifyInfo>},
    {"adjustPosition", callMethod<&EditBox::adjustPosition>},
    {nullptr, nullptr},
};

const luaL_Reg kPackageCellMethods[] = {
    {"setIconPos", setCellOffset<&PackageCell::setIconPos>},
    {"setTextPos", setCellOffset<&PackageCell::setTextPos>},
    {"setTextImage", setObjectMethod<&PackageCell::setTextImage>},
    {"getTextImage", getObjectMethod<&PackageCell::getTextImage, kLabelImageClass>},
    {"setIconImage", setObjectMethod<&PackageCell::setIconImage>},
    {"getIconImage", getObjectMethod<&PackageCell::getIconImage, kImageClass>},
    {nullptr, nullptr},
};

const luaL_Reg kProgressBarMethods[] = {
    {"setProgress", setObjectMethod<&ProgressBar::setProgress>},
    {"setBackground", setObjectMethod<&ProgressBar::setBackground>},
    {"getPercent", getNumberMethod<&ProgressBar::getPercent>},
    {"setPercent", setNumberMethod<&ProgressBar::setPercent>},
    {nullptr, nullptr},
};

const luaL_Reg kListBoxMethods[] = {
    {"pushBack", pushBack},
    {"showTag", setIntegerMethod<&ListBox::showTag>},
    {"scrollToBegin", callMethod<&ListBox::scrollToBegin>},
    {"scrollToEnd", callMethod<&ListBox::scrollToEnd>},
    {"getCount", getCount},
    {"setCount", setCount},
    {nullptr, nullptr},
};

const luaL_Reg kComboBoxMethods[] = {
    {"getListBox", getListBox},
    {"setListBox", setListBox},
    {nullptr, nullptr},
};

} // namespace gui_lua

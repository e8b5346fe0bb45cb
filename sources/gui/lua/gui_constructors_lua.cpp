/*
 * Gives scripts the gui.create... functions for the widget tree. One template does the work for
 * each class: it makes the object, wraps it in a handle with the class's metatable and returns
 * that handle to Lua. The table pairs script names with instances of the template, and
 * registerGuiModule copies it into the gui table.
 */
#include "gui/lua/gui_functions_lua.h"

#include "gui/button/Button.h"
#include "gui/button/CheckBox.h"
#include "gui/button/IconButton.h"
#include "gui/button/RadioButton.h"
#include "gui/button/TextButton.h"
#include "gui/editbox/EditBox.h"
#include "gui/lua/gui_class_names.h"
#include "gui/node/WidgetNode.h"
#include "gui/pages/PageList.h"
#include "gui/pages/TabNavigator.h"
#include "gui/richlist/RichList.h"
#include "gui/richtext/RichText.h"
#include "gui/richtile/RichTile.h"
#include "gui/scroll/Panel.h"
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

// A class's constructor: a new autoreleased object in a handle of its class, whose reference
// keeps it alive once the pool drains.
template <typename T, const char* ClassName> int create(lua_State* L)
{
    // The handle is pushed in the same expression that creates the object, so its reference is
    // taken before the autorelease pool can drop the last one. Script arguments are not read, so
    // extra ones are ignored.
    engine2d::pushHandle(L, T::create(), ClassName);
    return 1;
}

// Nothing ties the C++ type to the class name in a row: the template accepts any pair. A new row
// must name the metatable registered for that very type, since the metatable decides which methods
// a script finds on the handle and those methods take self as their own C++ class.
const engine2d::ScriptFunction kWidgetConstructorList[] = {
    {"createWidgetNode", create<gui::WidgetNode, kWidgetNodeClass>},
    {"createWidget", create<gui::Widget, kWidgetClass>},
    {"createButton", create<gui::Button, kButtonClass>},
    {"createIconButton", create<gui::IconButton, kIconButtonClass>},
    {"createTextButton", create<gui::TextButton, kTextButtonClass>},
    {"createCheckBox", create<gui::CheckBox, kCheckBoxClass>},
    {"createRadioButton", create<gui::RadioButton, kRadioButtonClass>},
    {"createStaticImage", create<gui::StaticImage, kStaticImageClass>},
    {"createPanel", create<gui::Panel, kPanelClass>},
    {"createFrame", create<gui::Frame, kFrameClass>},
    {"createLabel", create<gui::Label, kLabelClass>},
    {"createEditBox", create<gui::EditBox, kEditBoxClass>},
    {"createPackageCell", create<gui::PackageCell, kPackageCellClass>},
    {"createProgressBar", create<gui::ProgressBar, kProgressBarClass>},
    {"createListBox", create<gui::ListBox, kListBoxClass>},
    {"createComboBox", create<gui::ComboBox, kComboBoxClass>},
    {"createRichText", create<gui::RichText, kRichTextClass>},
    {"createHolder", create<gui::Holder, kHolderClass>},
    {"createTabNavigator", create<gui::TabNavigator, kTabNavigatorClass>},
    {"createPageList", create<gui::PageList, kPageListClass>},
    {"createRichTile", create<gui::RichTile, kRichTileClass>},
    {"createRichList", create<gui::RichList, kRichListClass>},
};

} // namespace

// A const at namespace scope is local to its source file unless declared extern first, so the
// declaration in gui_functions_lua.h is what lets gui_lua.cpp link to this one.
const engine2d::ScriptFunctions kWidgetConstructors = kWidgetConstructorList;

} // namespace gui_lua

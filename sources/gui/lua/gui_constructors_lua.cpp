#include "gui/lua/gui_functions_lua.h"

#include "gui/button/Button.h"
#include "gui/button/CheckBox.h"
#include "gui/button/IconButton.h"
#include "gui/button/RadioButton.h"
#include "gui/button/TextButton.h"
#include "gui/editbox/EditBox.h"
#include "gui/lua/gui_lua_args.h"
#include "gui/node/WidgetNode.h"
#include "gui/pages/PageList.h"
#include "gui/pages/TabNavigator.h"
#include "gui/richtext/RichText.h"
#include "gui/scroll/Panel.h"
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

// A class's constructor: a new autoreleased object in a handle of its class, whose reference
// keeps it alive once the pool drains.
template <typename T, const char* ClassName> int create(lua_State* L)
{
    pushHandle(L, T::create(), ClassName);
    return 1;
}

inline constexpr char kWidgetNode[] = "gui.WidgetNode";
inline constexpr char kWidget[] = "gui.Widget";
inline constexpr char kButton[] = "gui.Button";
inline constexpr char kIconButton[] = "gui.IconButton";
inline constexpr char kTextButton[] = "gui.TextButton";
inline constexpr char kCheckBox[] = "gui.CheckBox";
inline constexpr char kRadioButton[] = "gui.RadioButton";
inline constexpr char kStaticImage[] = "gui.StaticImage";
inline constexpr char kPanel[] = "gui.Panel";
inline constexpr char kFrame[] = "gui.Frame";
inline constexpr char kLabel[] = "gui.Label";
inline constexpr char kEditBox[] = "gui.EditBox";
inline constexpr char kPackageCell[] = "gui.PackageCell";
inline constexpr char kProgressBar[] = "gui.ProgressBar";
inline constexpr char kListBox[] = "gui.ListBox";
inline constexpr char kComboBox[] = "gui.ComboBox";
inline constexpr char kRichText[] = "gui.RichText";
inline constexpr char kHolder[] = "gui.Holder";
inline constexpr char kTabNavigator[] = "gui.TabNavigator";
inline constexpr char kPageList[] = "gui.PageList";

} // namespace

const luaL_Reg kWidgetConstructors[] = {
    {"createWidgetNode", create<gui::WidgetNode, kWidgetNode>},
    {"createWidget", create<gui::Widget, kWidget>},
    {"createButton", create<gui::Button, kButton>},
    {"createIconButton", create<gui::IconButton, kIconButton>},
    {"createTextButton", create<gui::TextButton, kTextButton>},
    {"createCheckBox", create<gui::CheckBox, kCheckBox>},
    {"createRadioButton", create<gui::RadioButton, kRadioButton>},
    {"createStaticImage", create<gui::StaticImage, kStaticImage>},
    {"createPanel", create<gui::Panel, kPanel>},
    {"createFrame", create<gui::Frame, kFrame>},
    {"createLabel", create<gui::Label, kLabel>},
    {"createEditBox", create<gui::EditBox, kEditBox>},
    {"createPackageCell", create<gui::PackageCell, kPackageCell>},
    {"createProgressBar", create<gui::ProgressBar, kProgressBar>},
    {"createListBox", create<gui::ListBox, kListBox>},
    {"createComboBox", create<gui::ComboBox, kComboBox>},
    {"createRichText", create<gui::RichText, kRichText>},
    {"createHolder", create<gui::Holder, kHolder>},
    {"createTabNavigator", create<gui::TabNavigator, kTabNavigator>},
    {"createPageList", create<gui::PageList, kPageList>},
    {nullptr, nullptr},
};

} // namespace gui_lua

/*
 * Holds the metatable names under which gui objects and values are known to Lua. Registration in
 * gui_lua.cpp creates the handle classes under these names, and the functions that push or read
 * handles and values pass the same constants, so both sides have to agree on the text. Being
 * inline constexpr arrays, they have one address in the whole program and can serve as template
 * arguments, as in create<gui::Label, kLabelClass>.
 */
#pragma once

namespace gui_lua
{

// The handle classes of the module, by their metatable names.
inline constexpr char kTextureClass[] = "gui.Texture";
inline constexpr char kSkinClass[] = "gui.Skin";
inline constexpr char kImageClass[] = "gui.Image";
inline constexpr char kTextImageClass[] = "gui.TextImage";
inline constexpr char kLabelImageClass[] = "gui.LabelImage";
// Registered without a parent and not as the parent of "gui.Widget", so neither class finds the
// other's methods.
inline constexpr char kWidgetNodeClass[] = "gui.WidgetNode";
inline constexpr char kWidgetClass[] = "gui.Widget";
inline constexpr char kButtonClass[] = "gui.Button";
inline constexpr char kIconButtonClass[] = "gui.IconButton";
inline constexpr char kTextButtonClass[] = "gui.TextButton";
inline constexpr char kCheckBoxClass[] = "gui.CheckBox";
inline constexpr char kRadioButtonClass[] = "gui.RadioButton";
inline constexpr char kStaticImageClass[] = "gui.StaticImage";
inline constexpr char kPanelClass[] = "gui.Panel";
inline constexpr char kFrameClass[] = "gui.Frame";
inline constexpr char kLabelClass[] = "gui.Label";
inline constexpr char kEditBoxClass[] = "gui.EditBox";
inline constexpr char kPackageCellClass[] = "gui.PackageCell";
inline constexpr char kProgressBarClass[] = "gui.ProgressBar";
inline constexpr char kListBoxClass[] = "gui.ListBox";
inline constexpr char kComboBoxClass[] = "gui.ComboBox";
inline constexpr char kTabNavigatorClass[] = "gui.TabNavigator";
inline constexpr char kRichTileClass[] = "gui.RichTile";
inline constexpr char kRichListClass[] = "gui.RichList";
inline constexpr char kPageListClass[] = "gui.PageList";
inline constexpr char kRichTextClass[] = "gui.RichText";
inline constexpr char kHolderClass[] = "gui.Holder";

// The value types of the module.
inline constexpr char kUIPointType[] = "gui.UIPoint";
// Unlike the handle classes, these name values that scripts pass by content, such as the pixmap
// and insets of createScale9Image.
inline constexpr char kUISizeType[] = "gui.UISize";
inline constexpr char kPixmapType[] = "gui.Pixmap";
inline constexpr char kAtlasmapType[] = "gui.Atlasmap";
inline constexpr char kSquareType[] = "gui.Square";

} // namespace gui_lua

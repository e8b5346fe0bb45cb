/*
 * Gives scripts the methods of rich text and two free functions that load text formats and
 * register images. Methods find their object at index 1 and their arguments from 2 on; the free
 * functions have no object, so their arguments start at 1. Two tables keep these groups apart.
 */
#include "gui/lua/gui_functions_lua.h"

#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/lua/gui_methods_lua.h"
#include "gui/richtext/RichText.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"

namespace gui_lua
{

namespace
{

// append(markup) or append(label or nil, align = 0).
int append(lua_State* L)
{
    const GuiArgs args(L);
    gui::RichText* text = args.self<gui::RichText>();
    // The type is tested with lua_type because lua_isstring also accepts numbers. A number
    // therefore goes on to the label branch and is not appended as markup.
    if (lua_type(L, 2) == LUA_TSTRING)
    {
        text->append(args.string(2));
        return 0;
    }
    gui::Widget* label = args.handle<gui::Widget>(2, kWidgetClass, true);
    text->append(label, static_cast<int>(args.optInteger(3, 0)));
    return 0;
}

int getTextWidth(lua_State* L)
{
    const GuiArgs args(L);
    gui::RichText* text = args.self<gui::RichText>();
    lua_pushinteger(L, text->getTextWidth(args.flag(2, true)));
    return 1;
}

int loadTextFormat(lua_State* L)
{
    const GuiArgs args(L);
    gui::loadTextFormat(args.string(1));
    return 0;
}

int registerRichTextImage(lua_State* L)
{
    const GuiArgs args(L);
    // The id is read before the image, in a statement of its own, since the order of call
    // arguments is not fixed.
    const auto id = static_cast<int>(args.integer(1));
    gui::registerRichTextImage(id, args.handle<gui::IImage>(2, kImageClass, true));
    return 0;
}

} // namespace

const engine2d::ScriptFunction kRichTextMethodList[] = {
    {"append", append},
    {"clear", GuiMethods::call<&gui::RichText::clear>},
    {"getTextWidth", getTextWidth},
    {"setLineSpacing", GuiMethods::setInteger<&gui::RichText::setLineSpacing>},
    {"getLineSpacing", GuiMethods::getInteger<&gui::RichText::getLineSpacing>},
};
const engine2d::ScriptFunctions kRichTextMethods = kRichTextMethodList;

const engine2d::ScriptFunction kRichTextFunctionList[] = {
    {"loadTextFormat", loadTextFormat},
    {"registerRichTextImage", registerRichTextImage},
};
const engine2d::ScriptFunctions kRichTextFunctions = kRichTextFunctionList;

} // namespace gui_lua

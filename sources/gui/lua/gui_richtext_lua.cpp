#include "gui/lua/gui_functions_lua.h"
#include "gui/lua/gui_method_templates.h"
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
    gui::RichText* text = self<gui::RichText>(L);
    if (lua_type(L, 2) == LUA_TSTRING)
    {
        text->append(checkString(L, 2));
        return 0;
    }
    gui::Widget* label = optObject<gui::Widget>(L, 2, kWidgetClass);
    text->append(label, static_cast<int>(optInteger(L, 3, 0)));
    return 0;
}

int getTextWidth(lua_State* L)
{
    gui::RichText* text = self<gui::RichText>(L);
    lua_pushinteger(L, text->getTextWidth(optFlag(L, 2)));
    return 1;
}

int loadTextFormat(lua_State* L)
{
    gui::loadTextFormat(checkString(L, 1));
    return 0;
}

int registerRichTextImage(lua_State* L)
{
    const auto id = static_cast<int>(checkInteger(L, 1));
    gui::registerRichTextImage(id, optObject<gui::IImage>(L, 2, kImageClass));
    return 0;
}

} // namespace

const luaL_Reg kRichTextMethods[] = {
    {"append", append},
    {"clear", callMethod<&gui::RichText::clear>},
    {"getTextWidth", getTextWidth},
    {"setLineSpacing", setIntegerMethod<&gui::RichText::setLineSpacing>},
    {"getLineSpacing", getIntegerMethod<&gui::RichText::getLineSpacing>},
    {nullptr, nullptr},
};

const luaL_Reg kRichTextFunctions[] = {
    {"loadTextFormat", loadTextFormat},
    {"registerRichTextImage", registerRichTextImage},
    {nullptr, nullptr},
};

} // namespace gui_lua

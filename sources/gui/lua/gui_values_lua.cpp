#include "gui/lua/gui_values_lua.h"

#include "gui/gui_types.h"
#include "gui/lua/gui_lua_args.h"
#include "scripting/lua/lua_numbers.h"

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <cstddef>
#include <cstring>

namespace gui_lua
{

namespace
{

// One field of a value type: the first letter of its key, its byte offset and whether it is
// a 32-bit integer (else a 32-bit float).
struct ValueField
{
    char key;
    size_t offset;
    bool isInteger;
};

// A value type: its metatable, the name its errors use, and its fields.
struct ValueType
{
    const char* metatable;
    const char* errorName;
    ValueField fields[4];
    int fieldCount;
};

const ValueType kValueTypes[] = {
    {"gui.UIPoint",
     "UIPoint",
     {{'x', offsetof(engine2d::SGPoint, x), false}, {'y', offsetof(engine2d::SGPoint, y), false}},
     2},
    {"gui.UISize",
     "UISize",
     {{'w', offsetof(engine2d::SGSize, width), false},
      {'h', offsetof(engine2d::SGSize, height), false}},
     2},
    {"gui.Pixmap",
     "Pixmap",
     {{'x', offsetof(gui::Pixmap, x), true},
      {'y', offsetof(gui::Pixmap, y), true},
      {'w', offsetof(gui::Pixmap, width), true},
      {'h', offsetof(gui::Pixmap, height), true}},
     4},
    {"gui.Atlasmap",
     "Atlasmap",
     {{'l', offsetof(gui::Atlasmap, left), false},
      {'t', offsetof(gui::Atlasmap, top), false},
      {'r', offsetof(gui::Atlasmap, right), false},
      {'b', offsetof(gui::Atlasmap, bottom), false}},
     4},
    {"gui.Square",
     "Square",
     {{'l', offsetof(gui::Square, left), true},
      {'r', offsetof(gui::Square, right), true},
      {'t', offsetof(gui::Square, top), true},
      {'b', offsetof(gui::Square, bottom), true}},
     4},
};

// The field the key's first character names, or null.
const ValueField* findField(const ValueType& type, const char* key)
{
    for (int i = 0; i < type.fieldCount; ++i)
    {
        if (key != nullptr && key[0] == type.fields[i].key)
        {
            return &type.fields[i];
        }
    }
    return nullptr;
}

const ValueType& typeOf(lua_State* L)
{
    return kValueTypes[lua_tointeger(L, lua_upvalueindex(1))];
}

int valueIndex(lua_State* L)
{
    const ValueType& type = typeOf(L);
    auto* bytes = static_cast<char*>(luaL_checkudata(L, 1, type.metatable));
    const ValueField* field = findField(type, lua_tostring(L, 2));
    if (field == nullptr)
    {
        return luaL_error(L, "%s_index", type.errorName);
    }
    if (field->isInteger)
    {
        int32_t value = 0;
        std::memcpy(&value, bytes + field->offset, sizeof value);
        lua_pushinteger(L, value);
    }
    else
    {
        float value = 0;
        std::memcpy(&value, bytes + field->offset, sizeof value);
        lua_pushnumber(L, value);
    }
    return 1;
}

int valueNewIndex(lua_State* L)
{
    const ValueType& type = typeOf(L);
    auto* bytes = static_cast<char*>(luaL_checkudata(L, 1, type.metatable));
    const ValueField* field = findField(type, lua_tostring(L, 2));
    if (field == nullptr)
    {
        return luaL_error(L, "%s_newindex", type.errorName);
    }
    if (field->isInteger)
    {
        const auto value = static_cast<int32_t>(luaL_checkinteger(L, 3));
        std::memcpy(bytes + field->offset, &value, sizeof value);
    }
    else
    {
        const float value = engine2d::luaNumberToFloat(luaL_checknumber(L, 3));
        std::memcpy(bytes + field->offset, &value, sizeof value);
    }
    return 0;
}

float optFloat(lua_State* L, int index, float defaultValue)
{
    return engine2d::luaNumberToFloat(optNumber(L, index, defaultValue));
}

int32_t optInt(lua_State* L, int index)
{
    return static_cast<int32_t>(optInteger(L, index, 0));
}

int32_t optTruncated(lua_State* L, int index)
{
    return engine2d::luaNumberTo<int32_t>(optNumber(L, index, 0));
}

int newUIPoint(lua_State* L)
{
    lua_settop(L, 2);
    pushValue(L, engine2d::SGPoint(optFloat(L, 1, 0), optFloat(L, 2, 0)), "gui.UIPoint");
    return 1;
}

int newUISize(lua_State* L)
{
    lua_settop(L, 2);
    pushValue(L, engine2d::SGSize(optFloat(L, 1, 0), optFloat(L, 2, 0)), "gui.UISize");
    return 1;
}

int newPixmap(lua_State* L)
{
    lua_settop(L, 4);
    const gui::Pixmap pixmap{optInt(L, 1), optInt(L, 2), optInt(L, 3), optInt(L, 4)};
    pushValue(L, pixmap, "gui.Pixmap");
    return 1;
}

int newSquare(lua_State* L)
{
    lua_settop(L, 4);
    const gui::Square square{optTruncated(L, 1), optTruncated(L, 2), optTruncated(L, 3),
                             optTruncated(L, 4)};
    pushValue(L, square, "gui.Square");
    return 1;
}

int newAtlasmap(lua_State* L)
{
    lua_settop(L, 4);
    gui::Atlasmap atlas;
    if (lua_type(L, 1) == LUA_TUSERDATA)
    {
        const gui::Pixmap& pixmap = *checkValue<gui::Pixmap>(L, 1, "gui.Pixmap");
        const double width = static_cast<double>(checkInteger(L, 2));
        const double height = static_cast<double>(checkInteger(L, 3));
        atlas.left = static_cast<float>(pixmap.x / width);
        atlas.top = static_cast<float>(pixmap.y / height);
        atlas.right = static_cast<float>((pixmap.x + pixmap.width) / width);
        atlas.bottom = static_cast<float>((pixmap.y + pixmap.height) / height);
    }
    else
    {
        atlas = {optFloat(L, 1, 0), optFloat(L, 2, 0), optFloat(L, 3, 1), optFloat(L, 4, 1)};
    }
    pushValue(L, atlas, "gui.Atlasmap");
    return 1;
}

// The colour is a bare four-byte value: only the colour setters read it.
int newRGBAColor(lua_State* L)
{
    lua_settop(L, 4);
    gui::Color color;
    color.r = static_cast<uint8_t>(optInteger(L, 1, 0) & 0xFF);
    color.g = static_cast<uint8_t>(optInteger(L, 2, 0) & 0xFF);
    color.b = static_cast<uint8_t>(optInteger(L, 3, 0) & 0xFF);
    color.a = static_cast<uint8_t>(optInteger(L, 4, 255) & 0xFF);
    auto* storage = static_cast<gui::Color*>(lua_newuserdata(L, sizeof color));
    *storage = color;
    return 1;
}

} // namespace

const luaL_Reg kValueConstructors[] = {
    {"newUIPoint", newUIPoint}, {"newUISize", newUISize},     {"newPixmap", newPixmap},
    {"newAtlasmap", newAtlasmap}, {"newSquare", newSquare}, {"newRGBAColor", newRGBAColor},
    {nullptr, nullptr},
};

void registerValueTypes(lua_State* L)
{
    for (size_t i = 0; i < sizeof kValueTypes / sizeof kValueTypes[0]; ++i)
    {
        luaL_newmetatable(L, kValueTypes[i].metatable);
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_pushcclosure(L, valueIndex, 1);
        lua_setfield(L, -2, "__index");
        lua_pushinteger(L, static_cast<lua_Integer>(i));
        lua_pushcclosure(L, valueNewIndex, 1);
        lua_setfield(L, -2, "__newindex");
        lua_pop(L, 1);
    }
}

} // namespace gui_lua

/*
 * Gives scripts small structs as Lua userdata. A constructor reads its arguments, fills the C++
 * struct and pushes it under its metatable name; later reads and writes of a field come in through
 * __index and __newindex. Those look the key up in kValueTypes and copy the bytes at the field's
 * offset, so one pair of functions serves all the types listed there. registerValueTypes sets up
 * the metatables and must run before scripts touch fields. The colour stands apart, with no
 * metatable and no field access.
 */
#include "gui/lua/gui_values_lua.h"

#include "gui/gui_types.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/kit/ownership.h"
#include "core/support/lua_numbers.h"

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace gui_lua
{

namespace
{

using engine2d::pushValue;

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
    // The same name goes to registerMetatableClass, pushValue and luaL_checkudata; if they
    // differed, the type check would reject the value.
    const char* name;
    const char* errorName;
    // Types with two fields leave the rest zeroed, so fieldCount has to stop the search. Without
    // it an empty key, whose first character is a zero byte, would match an unused slot.
    ValueField fields[4];
    int fieldCount;
};

// A row's position is the type's number: the template argument of valueIndex and valueNewIndex and
// the index into fieldAccess. A new or moved row needs the same change in registerValueTypes.
const ValueType kValueTypes[] = {
    {kUIPointType,
     "UIPoint",
     {{'x', offsetof(engine2d::SGPoint, x), false}, {'y', offsetof(engine2d::SGPoint, y), false}},
     2},
    {kUISizeType,
     "UISize",
     {{'w', offsetof(engine2d::SGSize, width), false},
      {'h', offsetof(engine2d::SGSize, height), false}},
     2},
    {kPixmapType,
     "Pixmap",
     {{'x', offsetof(gui::Pixmap, x), true},
      {'y', offsetof(gui::Pixmap, y), true},
      {'w', offsetof(gui::Pixmap, width), true},
      {'h', offsetof(gui::Pixmap, height), true}},
     4},
    {kAtlasmapType,
     "Atlasmap",
     {{'l', offsetof(gui::Atlasmap, left), false},
      {'t', offsetof(gui::Atlasmap, top), false},
      {'r', offsetof(gui::Atlasmap, right), false},
      {'b', offsetof(gui::Atlasmap, bottom), false}},
     4},
    {kSquareType,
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
        // Just the first character counts, so w, width and wide all reach the same field. The null
        // test covers keys that are neither string nor number, for which lua_tostring gives null.
        if (key != nullptr && key[0] == type.fields[i].key)
        {
            return &type.fields[i];
        }
    }
    return nullptr;
}

int indexValue(lua_State* L, const ValueType& type)
{
    auto* bytes = static_cast<char*>(luaL_checkudata(L, 1, type.name));
    const ValueField* field = findField(type, lua_tostring(L, 2));
    if (field == nullptr)
    {
        return luaL_error(L, "%s_index", type.errorName);
    }
    if (field->isInteger)
    {
        int32_t value = 0;
        // Copying avoids reading through a cast char pointer, which would bring in the aliasing
        // and alignment rules.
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

int newIndexValue(lua_State* L, const ValueType& type)
{
    auto* bytes = static_cast<char*>(luaL_checkudata(L, 1, type.name));
    const ValueField* field = findField(type, lua_tostring(L, 2));
    if (field == nullptr)
    {
        return luaL_error(L, "%s_newindex", type.errorName);
    }
    if (field->isInteger)
    {
        // The value is checked before any byte is written, so a script error here leaves the field
        // as it was.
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

// The field access of each value type, by its place in kValueTypes.
template <size_t Type> int valueIndex(lua_State* L)
{
    // Lua passes a C function nothing but the state, so the type's number is fixed at compile
    // time.
    return indexValue(L, kValueTypes[Type]);
}

template <size_t Type> int valueNewIndex(lua_State* L)
{
    return newIndexValue(L, kValueTypes[Type]);
}

template <size_t Type>
const engine2d::ScriptFunction kFieldAccess[] = {{"__index", valueIndex<Type>},
                                                 {"__newindex", valueNewIndex<Type>}};

float optFloat(const GuiArgs& args, int index, float fallback)
{
    return engine2d::luaNumberToFloat(args.optNumber(index, fallback));
}

int32_t optInt(const GuiArgs& args, int index)
{
    return static_cast<int32_t>(args.optInteger(index, 0));
}

// Unlike optInt, this reads a Lua number and converts it afterwards; newSquare uses it, while
// newPixmap uses optInt.
int32_t optTruncated(const GuiArgs& args, int index)
{
    return engine2d::luaNumberTo<int32_t>(args.optNumber(index, 0));
}

int newUIPoint(lua_State* L)
{
    // Missing arguments become nil and extra ones are dropped, so newUIPoint(3) sees 3 and nil and
    // builds the point (3, 0).
    lua_settop(L, 2);
    const GuiArgs args(L);
    pushValue(L, engine2d::SGPoint(optFloat(args, 1, 0), optFloat(args, 2, 0)), kUIPointType);
    return 1;
}

int newUISize(lua_State* L)
{
    lua_settop(L, 2);
    const GuiArgs args(L);
    pushValue(L, engine2d::SGSize(optFloat(args, 1, 0), optFloat(args, 2, 0)), kUISizeType);
    return 1;
}

int newPixmap(lua_State* L)
{
    lua_settop(L, 4);
    const GuiArgs args(L);
    const gui::Pixmap pixmap{optInt(args, 1), optInt(args, 2), optInt(args, 3), optInt(args, 4)};
    pushValue(L, pixmap, kPixmapType);
    return 1;
}

int newSquare(lua_State* L)
{
    lua_settop(L, 4);
    const GuiArgs args(L);
    const gui::Square square{optTruncated(args, 1), optTruncated(args, 2), optTruncated(args, 3),
                             optTruncated(args, 4)};
    pushValue(L, square, kSquareType);
    return 1;
}

int newAtlasmap(lua_State* L)
{
    lua_settop(L, 4);
    const GuiArgs args(L);
    gui::Atlasmap atlas;
    if (lua_type(L, 1) == LUA_TUSERDATA)
    {
        const gui::Pixmap& pixmap = *args.value<gui::Pixmap>(1, kPixmapType);
        // The size is held as double so that the divisions keep their fractions. With a size of
        // 128 by 256, a pixmap at (32, 0) measuring 64 by 64 gives left 0.25, top 0, right 0.75
        // and bottom 0.25.
        const double width = static_cast<double>(args.integer(2));
        const double height = static_cast<double>(args.integer(3));
        atlas.left = static_cast<float>(pixmap.x / width);
        atlas.top = static_cast<float>(pixmap.y / height);
        atlas.right = static_cast<float>((pixmap.x + pixmap.width) / width);
        atlas.bottom = static_cast<float>((pixmap.y + pixmap.height) / height);
    }
    else
    {
        // Without a pixmap the arguments are the fractions themselves; the first two default to 0
        // and the last two to 1.
        atlas = {optFloat(args, 1, 0), optFloat(args, 2, 0), optFloat(args, 3, 1),
                 optFloat(args, 4, 1)};
    }
    pushValue(L, atlas, kAtlasmapType);
    return 1;
}

// The colour is a bare four-byte value: only the colour setters read it.
int newRGBAColor(lua_State* L)
{
    lua_settop(L, 4);
    const GuiArgs args(L);
    gui::Color color;
    // The mask keeps the low 8 bits and does not clamp: 300 becomes 44 and -1 becomes 255.
    color.r = static_cast<uint8_t>(args.optInteger(1, 0) & 0xFF);
    color.g = static_cast<uint8_t>(args.optInteger(2, 0) & 0xFF);
    color.b = static_cast<uint8_t>(args.optInteger(3, 0) & 0xFF);
    // Alpha alone defaults to 255, so three arguments give a fully opaque colour.
    color.a = static_cast<uint8_t>(args.optInteger(4, 255) & 0xFF);
    auto* storage = static_cast<gui::Color*>(lua_newuserdata(L, sizeof color));
    *storage = color;
    return 1;
}

const engine2d::ScriptFunction kConstructors[] = {
    {"newUIPoint", newUIPoint},   {"newUISize", newUISize}, {"newPixmap", newPixmap},
    {"newAtlasmap", newAtlasmap}, {"newSquare", newSquare}, {"newRGBAColor", newRGBAColor},
};

} // namespace

const engine2d::ScriptFunctions kValueConstructors = kConstructors;

void registerValueTypes(lua_State* L)
{
    constexpr engine2d::ScriptFunctions fieldAccess[] = {
        kFieldAccess<0>, kFieldAccess<1>, kFieldAccess<2>, kFieldAccess<3>, kFieldAccess<4>};
    // This catches a row added to one list alone. It cannot see a different order, which would
    // give a type the fields of another.
    static_assert(std::size(fieldAccess) == std::size(kValueTypes));
    for (size_t i = 0; i < std::size(kValueTypes); ++i)
    {
        engine2d::registerMetatableClass(L, {kValueTypes[i].name,
                                             engine2d::MetatableKind::kValue,
                                             {},
                                             engine2d::FunctionNaming::kPlain,
                                             nullptr,
                                             nullptr,
                                             fieldAccess[i]});
    }
}

} // namespace gui_lua

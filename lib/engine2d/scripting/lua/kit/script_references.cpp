#include "scripting/lua/kit/script_references.h"

#include "scripting/lua/lua_registry_table.h"
#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

// Registry table: object unique id -> references the script holds (absent: none).
constexpr const char* kHeldReferences = "script_held_references";

void setCount(lua_State* L, const SGObject* object, unsigned int count)
{
    pushRegistryTable(L, kHeldReferences);
    if (count == 0)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushnumber(L, count);
    }
    lua_rawseti(L, -2, static_cast<int>(object->getUniqueId()));
    lua_pop(L, 1);
}

// Gives up one of the script's references to the object, raising an error naming the
// function when the script holds none.
void takeScriptReference(lua_State* L, const SGObject* object, const char* function)
{
    const unsigned int count = scriptReferenceCount(L, object);
    if (count == 0)
    {
        raiseNoScriptReference(L, function, object);
    }
    setCount(L, object, count - 1);
}

} // namespace

void raiseNoScriptReference(lua_State* L, const char* function, const SGObject* object)
{
    const char* className = toluafix_find_object_type_name(object);
    luaL_error(L,
               "%s: the script holds no reference to this %s (a script gives up only the "
               "references it took: retain, new or an owned result such as copy)",
               function, className != nullptr ? className : "object");
}

void noteScriptReference(lua_State* L, const SGObject* object)
{
    if (object != nullptr)
    {
        setCount(L, object, scriptReferenceCount(L, object) + 1);
    }
}

void noteOwnedResult(lua_State* L, int index)
{
    if (index == 0 || lua_type(L, index) != LUA_TUSERDATA)
    {
        return;
    }
    // Marked results are engine objects, pushed by their SGObject address.
    noteScriptReference(L, static_cast<const SGObject*>(*static_cast<void**>(
                               lua_touserdata(L, index))));
}

unsigned int scriptReferenceCount(lua_State* L, const SGObject* object)
{
    if (object == nullptr)
    {
        return 0;
    }
    pushRegistryTable(L, kHeldReferences);
    lua_rawgeti(L, -1, static_cast<int>(object->getUniqueId()));
    const auto count = static_cast<unsigned int>(lua_tonumber(L, -1));
    lua_pop(L, 2);
    return count;
}

void forgetScriptReferences(lua_State* L, uint32_t uniqueId)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kHeldReferences);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        lua_rawseti(L, -2, static_cast<int>(uniqueId));
    }
    lua_pop(L, 1);
}

void retainForScript(SGObject* object, lua_State* L)
{
    object->retain();
    noteScriptReference(L, object);
}

void releaseForScript(SGObject* object, lua_State* L)
{
    takeScriptReference(L, object, "release");
    // Last: the release may free the object, whose death forgets its count.
    object->release();
}

SGObject* autoreleaseForScript(SGObject* object, lua_State* L)
{
    takeScriptReference(L, object, "autorelease");
    return object->autorelease();
}

} // namespace engine2d

/*
 * Decides whether a script's delete may go ahead on an engine object, raising a Lua error when it
 * may not. The counts are checked first, so past that point exactly one reference exists. What
 * remains is to settle whose it is.
 */
#include "scripting/lua/kit/script_deletion.h"

#include "scripting/lua/kit/script_references.h"

#include <lua.hpp>

namespace engine2d
{

namespace
{

// Whether the object's value is one the script's collection releases (made with new_local):
// the runtime's ownership table holds its address.
bool isCollectedByScript(lua_State* L, const SGObject* object)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc");
    bool isCollected = false;
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, const_cast<SGObject*>(object));
        lua_rawget(L, -2);
        isCollected = !lua_isnil(L, -1);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return isCollected;
}

} // namespace

void refuseEngineObjectDeleteWhileHeld(lua_State* L, const SGObject* object,
                                       bool isDeletableSharedInstance)
{
    if (object == nullptr)
    {
        return;
    }
    const unsigned int references = object->retainCount();
    const unsigned int autoreleases = object->getAutoreleaseCount();
    if (references != 1 || autoreleases != 0)
    {
        luaL_error(L,
                   "delete: the object is held elsewhere (%u references, %u autoreleases); "
                   "release the script's own reference instead",
                   references, autoreleases);
    }
    // An object made with new has one reference and a script count of 1, so it passes; one
    // retained only by its parent also has one reference, but a script count of 0, and is refused.
    if (!isDeletableSharedInstance && scriptReferenceCount(L, object) == 0 &&
        !isCollectedByScript(L, object))
    {
        raiseNoScriptReference(L, "delete", object);
    }
}

} // namespace engine2d

/*
 * Answers whether a Lua argument has the wanted usertype, comparing its metatable with the one the
 * cache last accepted before falling back to tolua_isusertype, whose answer refills the cache.
 */
#include "scripting/lua/bindings/usertype_check.h"

namespace engine2d
{

namespace
{

// Starts at 1 while a new cache holds 0, so an unfilled cache is not current.
unsigned int moduleGeneration = 1;

// The metatable of the userdata at index, or null.
const void* metatableOf(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_getmetatable(L, index) == 0)
    {
        return nullptr;
    }
    const void* metatable = lua_topointer(L, -1);
    lua_pop(L, 1);
    return metatable;
}

} // namespace

void forgetUsertypeChecks()
{
    ++moduleGeneration;
}

int isUsertypeCached(UsertypeCheckCache& cache, lua_State* L, int index, const char* type,
                     int def, tolua_Error* error)
{
    const bool isCurrent = cache.state == L && cache.generation == moduleGeneration;
    const void* metatable = metatableOf(L, index);
    if (isCurrent && metatable != nullptr && metatable == cache.metatable)
    {
        return 1;
    }
    const int isAccepted = tolua_isusertype(L, index, type, def, error);
    // An accepted value without a metatable leaves the cache as it was.
    if (isAccepted && metatable != nullptr)
    {
        cache = {L, moduleGeneration, metatable};
    }
    return isAccepted;
}

} // namespace engine2d

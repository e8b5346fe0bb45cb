#pragma once

#include "scripting/lua/kit/tolua_inline_checks.h"
#include "scripting/lua/tagged_userdata.h"

#include <tolua++.h>

namespace engine2d
{

// One argument check of a generated wrapper remembers the last metatable it accepted, and the
// class tag of that userdata when the tag names that metatable (tagged_userdata.h). A call with
// an engine object of the same class passes by reading the tag from its block, with two Lua
// calls; any other userdata of the same class passes by comparing its metatable, instead of
// looking the type name and its bases up. It remembers the last metatable it refused as well,
// so that an overload tried first for another class (SGPoint(size) before SGPoint(point)) refuses
// by a compare too. A value of a kind no usertype check accepts (a number, string, boolean,
// function or coroutine) fails at once with the error record the runtime's check would leave.
// Anything else takes the runtime's own check, with its error record unchanged. A cache holds
// for one Lua state until the module opens again.
struct UsertypeCheckCache
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* metatable = nullptr;
    const void* tag = nullptr;
    const void* refused = nullptr;
};

namespace usertype_check_detail
{
// Counts the module's openings; a cache of another generation is stale.
inline unsigned int moduleGeneration = 1;

inline bool isCurrent(const UsertypeCheckCache& cache, lua_State* L)
{
    return cache.state == L && cache.generation == moduleGeneration;
}

// The engine object's userdata, whose block is given, carries the tag the cache accepted.
inline bool isBlockTagHit(const UsertypeCheckCache& cache, lua_State* L, int index,
                          const void* block)
{
    return cache.tag != nullptr && isCurrent(cache, L) && blockTag(L, index, block) == cache.tag;
}

inline bool isTagHit(const UsertypeCheckCache& cache, lua_State* L, int index)
{
    return cache.tag != nullptr && isBlockTagHit(cache, L, index, lua_touserdata(L, index));
}

int checkUncached(UsertypeCheckCache& cache, lua_State* L, int index, const char* type, int def,
                  tolua_Error* error);

// The runtime's refusal of the value at the index as a type.
inline int refuse(int index, const char* type, tolua_Error* error)
{
    error->index = index;
    error->array = 0;
    error->type = type;
    return 0;
}

// The check of a value whose lua_type is kind.
inline int checkOfKind(UsertypeCheckCache& cache, lua_State* L, int index, int kind,
                       const char* type, int def, tolua_Error* error)
{
    switch (kind)
    {
    case LUA_TUSERDATA:
        if (isCurrent(cache, L) && lua_getmetatable(L, index) != 0)
        {
            const void* metatable = lua_topointer(L, -1);
            lua_pop(L, 1);
            if (metatable == cache.metatable)
            {
                return 1;
            }
            if (metatable == cache.refused)
            {
                return refuse(index, type, error);
            }
        }
        break;
    case LUA_TNUMBER:
    case LUA_TSTRING:
    case LUA_TBOOLEAN:
    case LUA_TFUNCTION:
    case LUA_TTHREAD:
        return refuse(index, type, error);
    default:
        break;
    }
    return checkUncached(cache, L, index, type, def, error);
}
// What readOnMiss found; returned in registers, so the caller's object stays in one.
struct ReadResult
{
    int isAccepted;
    void* object;
};

// readUsertypeCached past a tag miss: the check of any kind, then the read.
ReadResult readOnMiss(UsertypeCheckCache& cache, lua_State* L, int index, const char* type,
                      int def, tolua_Error* error);
} // namespace usertype_check_detail

// The metatable of the userdata at the index, or null for any other value.
inline const void* userdataClass(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || lua_getmetatable(L, index) == 0)
    {
        return nullptr;
    }
    const void* metatable = lua_topointer(L, -1);
    lua_pop(L, 1);
    return metatable;
}

// Every opening of the module drops what the caches hold.
void forgetUsertypeChecks();

// Called by every generated object check, so the hit and the early refusal stay inline.
inline int isUsertypeCached(UsertypeCheckCache& cache, lua_State* L, int index, const char* type,
                            int def, tolua_Error* error)
{
    if (usertype_check_detail::isTagHit(cache, L, index))
    {
        return 1;
    }
    return usertype_check_detail::checkOfKind(cache, L, index, lua_type(L, index), type, def,
                                              error);
}

// isUsertypeCached that also reads the argument as usertypeArgument(L, index, nullptr) does,
// into object when the check passes: on a tag hit from the block the check has read, one Lua
// call fewer than a check and a read. Generated methods read self this way.
// Forced inline: a method call is mostly this check, and the compiler keeps a function this
// size out of line, which costs a call with its saved registers on every hit.
[[gnu::always_inline]] inline int readUsertypeCached(UsertypeCheckCache& cache, lua_State* L,
                                                     int index, const char* type, int def,
                                                     tolua_Error* error, void*& object)
{
    void* block = lua_touserdata(L, index);
    if (usertype_check_detail::isBlockTagHit(cache, L, index, block))
    {
        object = static_cast<TaggedUserdata*>(block)->object;
        return 1;
    }
    const usertype_check_detail::ReadResult result =
        usertype_check_detail::readOnMiss(cache, L, index, type, def, error);
    if (result.isAccepted == 0)
    {
        return 0;
    }
    object = result.object;
    return 1;
}

// isUsertypeCached for an argument that must not be nil, with the type asked once: a nil fails
// with the runtime's nil record.
inline int isNonNilUsertypeCached(UsertypeCheckCache& cache, lua_State* L, int index,
                                  const char* type, int def, tolua_Error* error)
{
    if (usertype_check_detail::isTagHit(cache, L, index))
    {
        return 1;
    }
    const int kind = lua_type(L, index);
    if (kind == LUA_TNIL && tolua_isvaluenil(L, index, error) != 0)
    {
        return 0;
    }
    return usertype_check_detail::checkOfKind(cache, L, index, kind, type, def, error);
}

// The class check of a class function's or constructor's first argument (SGSprite:create(...),
// SGRect(...)) remembers the class table it accepted last: the next call with that table
// passes on its address, instead of looking its name up and comparing it. Class tables stay
// in the registry while their state lives, so no other table takes the address.
struct UserTableCheckCache
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* table = nullptr;
};

// tolua_isusertable with the cache, its error record unchanged.
inline int isUserTableCached(UserTableCheckCache& cache, lua_State* L, int index, const char* type,
                             int def, tolua_Error* error)
{
    const bool isTable = lua_type(L, index) == LUA_TTABLE;
    if (isTable && cache.state == L &&
        cache.generation == usertype_check_detail::moduleGeneration &&
        lua_topointer(L, index) == cache.table)
    {
        return 1;
    }
    const int isAccepted = tolua_isusertable(L, index, type, def, error);
    if (isAccepted != 0 && isTable)
    {
        cache = {L, usertype_check_detail::moduleGeneration, lua_topointer(L, index)};
    }
    return isAccepted;
}

} // namespace engine2d

#include "scripting/lua/method_lookup.h"

#include "scripting/lua/lua_registry_table.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tagged_userdata.h"

#include <lua.hpp>

#include <cstring>

namespace engine2d
{

namespace
{

// Registry table: class metatable -> its peer metatable, and each peer metatable -> itself.
constexpr const char* kPeerMetatables = "engine2d_peer_metatables";
// Registry table: class metatable -> its method cache.
constexpr const char* kMethodCaches = "engine2d_method_caches";
// Registry table: the method caches and missing-key tables that hold entries, each -> true.
constexpr const char* kFilledCaches = "engine2d_filled_method_caches";
// Registry key of the function that makes a class's cache-miss handler.
constexpr const char* kMissHandlerMaker = "engine2d_method_cache_miss";

// Makes the __index of a method cache's own metatable: on a miss, the key is looked up as the
// interpreter would look it up through the class metatable and its bases, and a value found
// there is kept in the cache. A base that looks up some other way (an index function for
// native variables) is asked as the interpreter asks it, and its answer is not kept. A key
// found nowhere is remembered as missing, so probing an absent field costs one table read
// more than a hit. The cache and the missing keys join the filled tables, which
// forgetCachedMethods empties. Written in Lua so that the trace compiler follows it; the 64
// levels are kMaxClassDepth.
constexpr const char* kMissHandlerSource = R"(
local rawget, rawset, getmetatable, type = rawget, rawset, getmetatable, type
return function(classMetatable, caches, filled)
    local missing = {}
    local function remember(key)
        if key ~= nil and key == key then
            missing[key] = true
            filled[missing] = true
        end
    end
    return function(cache, key)
        if missing[key] then
            return nil
        end
        local level = classMetatable
        for _ = 1, 64 do
            local value = rawget(level, key)
            if value ~= nil then
                rawset(cache, key, value)
                filled[cache] = true
                return value
            end
            local base = getmetatable(level)
            if base == nil then
                remember(key)
                return nil
            end
            local index = rawget(base, "__index")
            if index ~= base and index ~= caches[base] then
                if type(index) == "function" then
                    value = index(level, key)
                elseif index ~= nil then
                    value = index[key]
                end
                if value == nil then
                    remember(key)
                end
                return value
            end
            level = base
        end
        return nil
    end
end
)";
constexpr const char* kSuperclasses = "tolua_super";
// Base chains are short; the cap only stops a metatable cycle from looping.
constexpr int kMaxClassDepth = 64;

// The __index function of every peer metatable; the same for all classes.
lua_CFunction peerObjectIndex = nullptr;

bool hasTableField(lua_State* L, int table, const char* key)
{
    lua_pushstring(L, key);
    lua_rawget(L, table);
    const bool isTable = lua_istable(L, -1);
    lua_pop(L, 1);
    return isTable;
}

// Native variables are read by the runtime's index function, level by level.
bool chainHoldsVariables(lua_State* L, int metatable)
{
    lua_pushvalue(L, metatable);
    for (int depth = 0; depth < kMaxClassDepth; ++depth)
    {
        const int level = lua_gettop(L);
        if (hasTableField(L, level, ".get") || hasTableField(L, level, ".geti"))
        {
            lua_pop(L, 1);
            return true;
        }
        if (!lua_getmetatable(L, level))
        {
            break;
        }
        lua_remove(L, level);
    }
    lua_pop(L, 1);
    return false;
}

// Pushes the function that makes miss handlers, compiling it on first use.
void pushMissHandlerMaker(lua_State* L)
{
    lua_pushstring(L, kMissHandlerMaker);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_isfunction(L, -1))
    {
        return;
    }
    lua_pop(L, 1);
    if (luaL_loadbuffer(L, kMissHandlerSource, std::strlen(kMissHandlerSource),
                        "=method cache") != 0)
    {
        lua_error(L);
    }
    lua_call(L, 0, 1);
    lua_pushstring(L, kMissHandlerMaker);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the method cache of the class metatable at the index, making it on first use: an empty
// table whose misses the class's miss handler answers.
void pushMethodCache(lua_State* L, int metatable)
{
    pushRegistryTable(L, kMethodCaches);
    const int caches = lua_gettop(L);
    lua_pushvalue(L, metatable);
    lua_rawget(L, caches);
    if (lua_istable(L, -1))
    {
        lua_remove(L, caches);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    const int cache = lua_gettop(L);
    lua_newtable(L);
    lua_pushstring(L, "__index");
    pushMissHandlerMaker(L);
    lua_pushvalue(L, metatable);
    lua_pushvalue(L, caches);
    pushRegistryTable(L, kFilledCaches);
    lua_call(L, 3, 1);
    lua_rawset(L, -3);
    lua_setmetatable(L, cache);
    lua_pushvalue(L, metatable);
    lua_pushvalue(L, cache);
    lua_rawset(L, caches);
    lua_remove(L, caches);
}

// Events ("__gc", operators), runtime entries (".collector", ".call", operator functions) and
// the class's userdata box are read from the object's own metatable, so the peer metatable
// shares them. The kept natives (".backup") stay in the class, where getcfunction finds them
// through the chain.
bool isSharedEntry(lua_State* L, int keyIndex)
{
    if (lua_type(L, keyIndex) != LUA_TSTRING)
    {
        return false;
    }
    const char* key = lua_tostring(L, keyIndex);
    if (std::strcmp(key, "__index") == 0 || std::strcmp(key, ".backup") == 0)
    {
        return false;
    }
    return std::strncmp(key, "__", 2) == 0 || key[0] == '.' ||
           std::strcmp(key, "tolua_ubox") == 0;
}

// The class's bases, and the class itself: pushing the object again under its own class
// keeps the peer metatable instead of putting the class metatable back.
void registerSuperclasses(lua_State* L, int classMetatable, int peerMetatable)
{
    lua_pushstring(L, kSuperclasses);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    const int superclasses = lua_gettop(L);
    lua_newtable(L);
    const int copy = lua_gettop(L);
    lua_pushvalue(L, classMetatable);
    lua_rawget(L, superclasses);
    if (lua_istable(L, -1))
    {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0)
        {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, copy);
        }
    }
    lua_pop(L, 1);
    lua_pushvalue(L, classMetatable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_type(L, -1) == LUA_TSTRING)
    {
        lua_pushboolean(L, 1);
        lua_rawset(L, copy);
    }
    else
    {
        lua_pop(L, 1);
    }
    lua_pushvalue(L, peerMetatable);
    lua_pushvalue(L, copy);
    lua_rawset(L, superclasses);
    lua_pop(L, 2);
}

// Pushes the peer metatable of the class metatable at the index, making it on first use.
void pushPeerMetatable(lua_State* L, int classMetatable)
{
    pushRegistryTable(L, kPeerMetatables);
    const int peerMetatables = lua_gettop(L);
    lua_pushvalue(L, classMetatable);
    lua_rawget(L, peerMetatables);
    if (lua_istable(L, -1))
    {
        lua_remove(L, peerMetatables);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    const int peerMetatable = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, classMetatable) != 0)
    {
        if (isSharedEntry(L, -2))
        {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, peerMetatable);
        }
        else
        {
            lua_pop(L, 1);
        }
    }
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, peerObjectIndex);
    lua_rawset(L, peerMetatable);
    lua_pushvalue(L, classMetatable);
    lua_setmetatable(L, peerMetatable);
    // Type checks by name read the registry and the superclass table by metatable.
    lua_pushvalue(L, peerMetatable);
    lua_pushvalue(L, classMetatable);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_rawset(L, LUA_REGISTRYINDEX);
    registerSuperclasses(L, classMetatable, peerMetatable);
    lua_pushvalue(L, classMetatable);
    lua_pushvalue(L, peerMetatable);
    lua_rawset(L, peerMetatables);
    lua_pushvalue(L, peerMetatable);
    lua_pushvalue(L, peerMetatable);
    lua_rawset(L, peerMetatables);
    lua_remove(L, peerMetatables);
}

// tolua.setpeer(object, peer), then the object's metatable follows its peer. The peer is a
// table, or nil to take it away; the object a full userdata, whose environment holds the peer.
int setPeerKeepingLookup(lua_State* L)
{
    lua_settop(L, 2);
    luaL_checktype(L, 1, LUA_TUSERDATA);
    if (!lua_isnil(L, 2))
    {
        luaL_checktype(L, 2, LUA_TTABLE);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 0);
    keepPeerVisible(L, 1);
    return 0;
}

// tolua.cast(object, type): a cast to a derived class puts that class's metatable on the
// object, which must not hide its peer, and which its tag follows.
int castKeepingLookup(lua_State* L)
{
    const int arguments = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, arguments, LUA_MULTRET);
    if (lua_gettop(L) > 0)
    {
        keepPeerVisible(L, 1);
        retagUserdata(L, 1);
    }
    return lua_gettop(L);
}

void wrapToluaFunction(lua_State* L, int tolua, const char* name, lua_CFunction wrapper)
{
    lua_pushstring(L, name);
    lua_pushstring(L, name);
    lua_rawget(L, tolua);
    if (!lua_isfunction(L, -1))
    {
        lua_pop(L, 2);
        return;
    }
    pushGuardedFunction(L, wrapper, 1);
    lua_rawset(L, tolua);
}

} // namespace

bool looksUpByTable(lua_State* L, int metatable)
{
    lua_pushstring(L, "__index");
    lua_rawget(L, metatable);
    pushRegistryTable(L, kMethodCaches);
    lua_pushvalue(L, metatable);
    lua_rawget(L, -2);
    const bool isCache = lua_istable(L, -1) && lua_rawequal(L, -1, -3) != 0;
    lua_pop(L, 3);
    return isCache;
}

void chooseMethodLookup(lua_State* L, int metatable, int (*objectIndex)(lua_State*))
{
    peerObjectIndex = objectIndex;
    lua_pushstring(L, "__index");
    if (chainHoldsVariables(L, metatable))
    {
        lua_pushcfunction(L, objectIndex);
    }
    else
    {
        pushMethodCache(L, metatable);
    }
    lua_rawset(L, metatable);
}

void forgetCachedMethods(lua_State* L)
{
    pushRegistryTable(L, kFilledCaches);
    const int filled = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, filled) != 0)
    {
        lua_pop(L, 1);
        const int cache = lua_gettop(L);
        lua_pushnil(L);
        while (lua_next(L, cache) != 0)
        {
            lua_pop(L, 1);
            // Clearing a field that exists is allowed while the table is traversed.
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, cache);
        }
        lua_pushvalue(L, cache);
        lua_pushnil(L);
        lua_rawset(L, filled);
    }
    lua_pop(L, 1);
}

void keepPeerVisible(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return;
    }
    lua_getfenv(L, index);
    const bool hasPeer = lua_istable(L, -1) && !lua_rawequal(L, -1, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    if (!hasPeer || !lua_getmetatable(L, index))
    {
        return;
    }
    const int metatable = lua_gettop(L);
    if (peerObjectIndex != nullptr && looksUpByTable(L, metatable))
    {
        const int object = index > 0 || index <= LUA_REGISTRYINDEX ? index : metatable + index;
        pushPeerMetatable(L, metatable);
        lua_setmetatable(L, object);
        retagUserdata(L, object);
    }
    lua_pop(L, 1);
}

void openPeerAwareFunctions(lua_State* L)
{
    lua_pushstring(L, "tolua");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1))
    {
        const int tolua = lua_gettop(L);
        wrapToluaFunction(L, tolua, "setpeer", setPeerKeepingLookup);
        wrapToluaFunction(L, tolua, "cast", castKeepingLookup);
    }
    lua_pop(L, 1);
}

} // namespace engine2d

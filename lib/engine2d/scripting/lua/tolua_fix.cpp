#include "scripting/lua/tolua_fix.h"

#include "core/base/SGObject.h"
#include "core/base/TypeInfo.h"
#include "core/log/SGLog.h"
#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/kit/script_readiness.h"
#include "scripting/lua/kit/script_references.h"
#include "scripting/lua/kit/value_views.h"
#include "scripting/lua/lua_registry_table.h"
#include "scripting/lua/method_lookup.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tagged_userdata.h"

#include <lua.hpp>
#include <tolua++.h>

#include <string>
#include <typeinfo>
#include <unordered_map>

using engine2d::pushRegistryTable;

namespace
{

constexpr const char* kPtrMapping = "toluafix_refid_ptr_mapping";
constexpr const char* kTypeMapping = "toluafix_refid_type_mapping";
constexpr const char* kFunctionMapping = "toluafix_refid_function_mapping";
constexpr const char* kValueRoot = "tolua_value_root";
constexpr const char* kUserdataBox = "tolua_ubox";

// Handler ids are process-wide: the first is 1 and none is handed out twice.
int lastHandlerId = 0;

std::unordered_map<uint32_t, std::string>& typeNames()
{
    static std::unordered_map<uint32_t, std::string> names;
    return names;
}

std::unordered_map<std::string, uint32_t>& typeHashes()
{
    static std::unordered_map<std::string, uint32_t> hashes;
    return hashes;
}

// The userdata box of the Lua type: the one its metatable names, else tolua++'s global one.
void pushUserdataBox(lua_State* L, const char* typeName)
{
    luaL_getmetatable(L, typeName);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, kUserdataBox);
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_pushstring(L, kUserdataBox);
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

// Puts a tagged userdata for the object into its type's box unless the box has a value for it
// already; the runtime's push then finds it there.
void ensureTaggedUserdata(lua_State* L, void* address, const char* typeName)
{
    pushUserdataBox(L, typeName);
    lua_pushlightuserdata(L, address);
    lua_rawget(L, -2);
    const bool isBoxed = !lua_isnil(L, -1);
    lua_pop(L, 1);
    if (!isBoxed)
    {
        luaL_getmetatable(L, typeName);
        lua_pushlightuserdata(L, address);
        engine2d::pushTaggedUserdata(L, address, -2);
        lua_rawset(L, -4);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

bool isUsertypeRegistered(lua_State* L, const char* typeName)
{
    luaL_getmetatable(L, typeName);
    const bool isRegistered = lua_istable(L, -1);
    lua_pop(L, 1);
    return isRegistered;
}

// True for a full userdata whose object pointer was cleared: the value of an object that a
// script deleted.
bool isForgottenUserdata(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return false;
    }
    void** block = static_cast<void**>(lua_touserdata(L, index));
    return block != nullptr && *block == nullptr;
}

// The stock collector for full userdata of bound classes only; anything else (another
// library's userdata called by hand) holds no value to collect. It runs with the stock
// closure's upvalues, which it reads. A value held inside its userdata has nothing native to
// free: it is only left deleted, as the runtime's collector leaves the values it frees.
int guardedCollectorEvent(lua_State* L)
{
    if (engine2d::isInlineValue(L, 1))
    {
        engine2d::forgetInlineValue(L, 1);
        return 0;
    }
    if (lua_type(L, 1) != LUA_TUSERDATA || lua_objlen(L, 1) < sizeof(void*) ||
        engine2d::boundClassName(L, 1) == nullptr)
    {
        return 0;
    }
    return class_gc_event(L);
}

} // namespace

void toluafix_open_tables(lua_State* L)
{
    for (const char* name : {kPtrMapping, kTypeMapping, kFunctionMapping})
    {
        lua_newtable(L);
        lua_setfield(L, LUA_REGISTRYINDEX, name);
    }
}

void toluafix_guard_collector(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_gc_event");
    const int stock = lua_gettop(L);
    if (lua_tocfunction(L, stock) != class_gc_event)
    {
        lua_pop(L, 1);
        return;
    }
    int upvalues = 0;
    while (lua_getupvalue(L, stock, upvalues + 1) != nullptr)
    {
        ++upvalues;
    }
    lua_pushcclosure(L, engine2d::guardedAtAnyDepth<guardedCollectorEvent>, upvalues);
    // The common class got the stock collector when the runtime opened, before this.
    lua_getfield(L, LUA_REGISTRYINDEX, "tolua_commonclass");
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, "__gc");
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, "tolua_gc_event");
    lua_pop(L, 1);
}

int toluafix_push_sgobject(lua_State* L, int uniqueId, int32_t* scriptRefId,
                           engine2d::SGObject* object, const char* typeName)
{
    if (object == nullptr || scriptRefId == nullptr)
    {
        lua_pushnil(L);
        return -1;
    }
    const char* luaType = toluafix_find_object_type_name(object);
    if (luaType == nullptr)
    {
        luaType = typeName;
    }
    // tolua++ pushes nothing at all for an unknown type; keep the stack balanced instead.
    if (luaType == nullptr || !isUsertypeRegistered(L, luaType))
    {
        lua_pushnil(L);
        return -1;
    }
    void* address = static_cast<void*>(object);
    if (*scriptRefId == 0)
    {
        *scriptRefId = uniqueId;
        pushRegistryTable(L, kPtrMapping);
        lua_pushlightuserdata(L, address);
        lua_rawseti(L, -2, uniqueId);
        lua_pop(L, 1);
        pushRegistryTable(L, kTypeMapping);
        lua_pushstring(L, luaType);
        lua_rawseti(L, -2, uniqueId);
        lua_pop(L, 1);
    }
    ensureTaggedUserdata(L, address, luaType);
    tolua_pushusertype(L, address, luaType);
    // Pushed under a class derived from its current one, the object takes that class's
    // metatable, which must not hide its peer.
    engine2d::keepPeerVisible(L, -1);
    engine2d::retagUserdata(L, -1);
    pushRegistryTable(L, kValueRoot);
    lua_pushlightuserdata(L, address);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 0;
}

int toluafix_remove_sgobject(lua_State* L, int refId)
{
    if (refId == 0)
    {
        return -1;
    }
    engine2d::forgetScriptReferences(L, static_cast<uint32_t>(refId));
    const int top = lua_gettop(L);
    pushRegistryTable(L, kPtrMapping);
    lua_rawgeti(L, -1, refId);
    if (!lua_islightuserdata(L, -1))
    {
        lua_settop(L, top);
        return -2;
    }
    void* address = lua_touserdata(L, -1);
    engine2d::forgetAwaitedInitialisation(address);
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_rawseti(L, -2, refId);
    lua_pop(L, 1);

    pushRegistryTable(L, kTypeMapping);
    lua_rawgeti(L, -1, refId);
    if (lua_type(L, -1) != LUA_TSTRING)
    {
        engine2d::SGLogError("[LUA ERROR] remove SGObject with NULL type, refid: %d, ptr: %p",
                             refId, address);
        lua_settop(L, top);
        return -1;
    }
    // The name stays on the stack (at typeIndex) while it is used.
    const int typeIndex = lua_gettop(L);
    const char* typeName = lua_tostring(L, typeIndex);
    lua_pushnil(L);
    lua_rawseti(L, -3, refId);

    pushUserdataBox(L, typeName);
    const int boxIndex = lua_gettop(L);

    // The rooted userdata stays on the stack (at rootedIndex) while the root forgets it.
    lua_pushstring(L, kValueRoot);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, address);
        lua_rawget(L, -2);
        lua_pushlightuserdata(L, address);
        lua_pushnil(L);
        lua_rawset(L, -4);
        lua_remove(L, -2);
    }
    else
    {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
    const int rootedIndex = lua_gettop(L);

    if (!lua_istable(L, boxIndex))
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushlightuserdata(L, address);
        lua_rawget(L, boxIndex);
    }
    if (lua_isnil(L, -1) && isForgottenUserdata(L, rootedIndex))
    {
        // A script's delete already took the value out of the box and cleared its pointer
        // before destroying the object: only its peer is left to reset.
        lua_pushvalue(L, LUA_REGISTRYINDEX);
        lua_setfenv(L, rootedIndex);
        lua_settop(L, top);
        return 0;
    }
    if (lua_isnil(L, -1))
    {
        engine2d::SGLogError(
            "[LUA ERROR] remove SGObject with NULL ubox, refid: %d, ptr: %x, type: %s", refId,
            static_cast<unsigned int>(reinterpret_cast<uintptr_t>(address)), typeName);
        lua_settop(L, top);
        return -3;
    }
    void** block = static_cast<void**>(lua_touserdata(L, -1));
    if (block == nullptr || lua_islightuserdata(L, -1))
    {
        engine2d::SGLogError("[LUA ERROR] remove SGObject with NULL userdata, refid: %d, ptr: %p, "
                             "type: %s",
                             refId, address, typeName);
        lua_settop(L, top);
        return -1;
    }
    // A later call through the value, or through a view into a field of it, finds no object
    // instead of freed memory.
    engine2d::forgetValueViews(L, -1);
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    lua_setfenv(L, -2);
    *block = nullptr;
    lua_pushlightuserdata(L, address);
    lua_pushnil(L);
    lua_rawset(L, boxIndex);
    lua_settop(L, top);
    return 0;
}

int toluafix_store_function(lua_State* L, int index, int def)
{
    if (!lua_isfunction(L, index))
    {
        return 0;
    }
    const int absolute =
        index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
    const int handler = ++lastHandlerId;
    pushRegistryTable(L, kFunctionMapping);
    lua_pushvalue(L, absolute);
    lua_rawseti(L, -2, handler);
    lua_pop(L, 1);
    return handler;
}

void toluafix_push_function(lua_State* L, int handler)
{
    pushRegistryTable(L, kFunctionMapping);
    lua_rawgeti(L, -1, handler);
    lua_remove(L, -2);
}

void toluafix_release_function(lua_State* L, int handler)
{
    pushRegistryTable(L, kFunctionMapping);
    lua_pushnil(L);
    lua_rawseti(L, -2, handler);
    lua_pop(L, 1);
}

void toluafix_register_type_name(uint32_t typeNameHash, const char* luaTypeName)
{
    if (luaTypeName == nullptr)
    {
        return;
    }
    typeNames().emplace(typeNameHash, luaTypeName);
    typeHashes().emplace(luaTypeName, typeNameHash);
}

const char* toluafix_find_type_name(uint32_t typeNameHash)
{
    auto found = typeNames().find(typeNameHash);
    return found == typeNames().end() ? nullptr : found->second.c_str();
}

const char* toluafix_find_object_type_name(const engine2d::SGObject* object)
{
    return toluafix_find_type_name(engine2d::hashTypeInfoName(typeid(*object)));
}

bool toluafix_find_type_hash(const char* luaTypeName, uint32_t* hash)
{
    if (luaTypeName == nullptr || hash == nullptr)
    {
        return false;
    }
    auto found = typeHashes().find(luaTypeName);
    if (found == typeHashes().end())
    {
        return false;
    }
    *hash = found->second;
    return true;
}

int toluafix_check_function_arg(lua_State* L, int index, const char* type, int def,
                                tolua_Error* error)
{
    if (lua_gettop(L) >= index && lua_isfunction(L, index))
    {
        return 1;
    }
    error->index = index;
    error->array = 0;
    error->type = "[not function]";
    return 0;
}

int toluafix_check_table_arg(lua_State* L, int index, const char* type, int def, tolua_Error* error)
{
    return tolua_istable(L, index, def, error);
}

int toluafix_table_arg_index(lua_State* L, int index, int def)
{
    return index;
}

void toluafix_reset_for_tests()
{
    lastHandlerId = 0;
    typeNames().clear();
    typeHashes().clear();
}

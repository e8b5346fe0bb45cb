#include "scripting/lua/class_table_runtime.h"

#include "scripting/lua/checked_cast.h"
#include "scripting/lua/checked_collectors.h"
#include "scripting/lua/checked_tolua_functions.h"
#include "scripting/lua/direct_class_calls.h"
#include "scripting/lua/kit/value_views.h"
#include "scripting/lua/lua_registry_table.h"
#include "scripting/lua/method_lookup.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/usertype_check.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstring>
#include <initializer_list>

namespace engine2d
{

namespace
{

constexpr const char* kIsClass = ".isclass";
constexpr const char* kBackup = ".backup";
constexpr const char* kCall = ".call";
// Registry table: class metatable -> its class table, so a class keeps one table.
constexpr const char* kClassTables = "engine2d_class_tables";
// Base chains are short; the cap only stops a metatable cycle from looping.
constexpr int kMaxClassDepth = 64;

// Its address keys the registry's mark that the runtime's functions are in the tolua table.
const char kRuntimeOpenKey = 0;

// The stock runtime gives every class metatable the same event functions; they are kept here
// the first time a class table is made and called for everything but class tables.
lua_CFunction stockIndex = nullptr;
lua_CFunction stockNewIndex = nullptr;
lua_CFunction stockCall = nullptr;

// Whether the value at the index is a class table; markKey: the index of kIsClass, when the
// caller holds it.
bool isClassTable(lua_State* L, int index, int markKey = 0)
{
    if (lua_type(L, index) != LUA_TTABLE)
    {
        return false;
    }
    if (markKey != 0)
    {
        lua_pushvalue(L, markKey);
    }
    else
    {
        lua_pushstring(L, kIsClass);
    }
    lua_rawget(L, index);
    const bool marked = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return marked;
}

// Class tables: the key found in the class metatable or the nearest base's.
int indexClassTable(lua_State* L)
{
    lua_getmetatable(L, 1);
    for (int depth = 0; depth < kMaxClassDepth; ++depth)
    {
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1))
        {
            return 1;
        }
        lua_pop(L, 1);
        if (!lua_getmetatable(L, -1))
        {
            break;
        }
        lua_remove(L, -2);
    }
    lua_pushnil(L);
    return 1;
}

// Lua calls the events with an object or a class and the key (and the value); a script may call
// them by hand with fewer arguments, which the stock events would read past the stack's end, or
// with a plain table, which no class event serves.
void checkEventArguments(lua_State* L, int count, const char* event)
{
    const int kind = lua_type(L, 1);
    bool isClassOrObject = kind == LUA_TUSERDATA;
    if (kind == LUA_TTABLE && lua_getmetatable(L, 1))
    {
        lua_pop(L, 1);
        isClassOrObject = true;
    }
    if (!isClassOrObject)
    {
        luaL_error(L, "bad argument #1 to '%s' (object or class expected, got %s)", event,
                   kind == LUA_TTABLE ? "plain table" : luaL_typename(L, 1));
    }
    if (lua_gettop(L) < count)
    {
        luaL_error(L, "bad argument #%d to '%s' (%s expected, got no value)", lua_gettop(L) + 1,
                   event, lua_gettop(L) == 1 ? "key" : "value");
    }
}

int classIndexEvent(lua_State* L)
{
    checkEventArguments(L, 2, "__index");
    lua_settop(L, 2);
    if (isClassTable(L, 1))
    {
        return indexClassTable(L);
    }
    return stockIndex(L);
}

// The class index as registered: events already routed are told by this address.
constexpr lua_CFunction kClassIndex = guarded<classIndexEvent>;

int classNewIndexEvent(lua_State* L)
{
    checkEventArguments(L, 3, "__newindex");
    lua_settop(L, 3);
    if (!isClassTable(L, 1))
    {
        // Storing a field in an object without a peer gives it one.
        stockNewIndex(L);
        keepPeerVisible(L, 1);
        return 0;
    }
    lua_getmetatable(L, 1);
    const int metatable = lua_gettop(L);
    lua_pushvalue(L, 2);
    lua_rawget(L, metatable);
    if (lua_iscfunction(L, -1))
    {
        lua_pushstring(L, kBackup);
        lua_rawget(L, metatable);
        if (!lua_istable(L, -1))
        {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushstring(L, kBackup);
            lua_pushvalue(L, -2);
            lua_rawset(L, metatable);
        }
        lua_pushvalue(L, 2);
        lua_pushvalue(L, -3);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_rawset(L, metatable);
    forgetCachedMethods(L);
    return 0;
}

// The class call's upvalues: the keys it reads, so that a call makes no string.
constexpr int kIsClassKey = 1;
constexpr int kCallKey = 2;

// Pushes the metatable of the value at index 1 and its ".call" entry (nil when it has none);
// pushes nothing and returns false when the value has no metatable.
bool pushClassCallEntry(lua_State* L)
{
    if (lua_getmetatable(L, 1) == 0)
    {
        return false;
    }
    lua_pushvalue(L, lua_upvalueindex(kCallKey));
    lua_rawget(L, -2);
    return true;
}

// The direct form of the class's ".call" function (direct_class_calls.h), or null. Index 1 may
// hold anything with a metatable: the direct form checks it is its class table.
lua_CFunction directClassCall(lua_State* L)
{
    if (!pushClassCallEntry(L))
    {
        return nullptr;
    }
    const lua_CFunction direct = directClassCallOf(lua_tocfunction(L, -1));
    lua_pop(L, 2);
    return direct;
}

int classCallEvent(lua_State* L)
{
    // The direct form of ".call" first: it checks that index 1 is its own class's table, so a
    // call it takes needs no class-table test here, and it declines everything else. It runs in
    // this call, where the function would have run one level deeper: at the nesting limit the
    // function's refusal stays.
    const lua_CFunction direct = directClassCall(L);
    if (direct != nullptr && t_scriptCallNesting + 1 < kMaxNestedNativeCalls)
    {
        const int results = direct(L);
        if (results >= 0)
        {
            return results;
        }
    }
    if (!isClassTable(L, 1, lua_upvalueindex(kIsClassKey)))
    {
        return stockCall(L);
    }
    if (pushClassCallEntry(L))
    {
        lua_remove(L, -2);
    }
    else
    {
        // A marked table a script passed to the event by hand.
        lua_pushnil(L);
    }
    if (!lua_isfunction(L, -1))
    {
        tolua_error(L, "Attempt to call a non-callable object.", nullptr);
    }
    lua_insert(L, 1);
    const ScriptCallNesting nesting;
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int getCFunction(lua_State* L)
{
    const int kind = lua_type(L, 1);
    if ((kind != LUA_TTABLE && kind != LUA_TUSERDATA) || !lua_getmetatable(L, 1))
    {
        return luaL_error(L, "%s",
                          "Invalid argument #1 to getcfunction: class or object expected.");
    }
    if (lua_type(L, 2) != LUA_TSTRING)
    {
        return luaL_error(L, "%s", "Invalid argument #2 to getcfunction: string expected.");
    }
    // A class metatable given directly is searched from itself.
    if (kind == LUA_TTABLE && !isClassTable(L, 1))
    {
        lua_pop(L, 1);
        lua_pushvalue(L, 1);
    }
    for (int depth = 0; depth < kMaxClassDepth; ++depth)
    {
        lua_pushstring(L, kBackup);
        lua_rawget(L, -2);
        if (lua_istable(L, -1))
        {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1))
            {
                return 1;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        if (!lua_getmetatable(L, -1))
        {
            break;
        }
        lua_remove(L, -2);
    }
    lua_pushnil(L);
    return 1;
}

// tolua.resetcfunction(classOrObject, name): puts the kept native back, in the class, or in the
// metatable of the object; nothing when none was kept.
int resetCFunction(lua_State* L)
{
    lua_settop(L, 2);
    lua_pushcfunction(L, guarded<getCFunction>);
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_call(L, 2, 1);
    if (lua_isnil(L, 3))
    {
        return 0;
    }
    if (lua_type(L, 1) == LUA_TUSERDATA)
    {
        lua_getmetatable(L, 1);
        lua_pushvalue(L, 2);
        lua_pushvalue(L, 3);
        lua_rawset(L, -3);
        forgetCachedMethods(L);
        return 0;
    }
    lua_pushvalue(L, 2);
    lua_pushvalue(L, 3);
    lua_settable(L, 1);
    return 0;
}

// True unless the value holds a live native object: a bound userdata whose pointer the host has
// not cleared, or a table whose ".c_instance" holds one. A light userdata is judged by its own
// pointer; anything else (nil, numbers, plain tables) holds no object.
int isNull(lua_State* L)
{
    lua_settop(L, 1);
    if (lua_type(L, 1) == LUA_TTABLE)
    {
        lua_pushstring(L, ".c_instance");
        lua_rawget(L, 1);
        lua_replace(L, 1);
    }
    bool isNullValue = true;
    switch (lua_type(L, 1))
    {
    case LUA_TLIGHTUSERDATA:
        isNullValue = lua_touserdata(L, 1) == nullptr;
        break;
    case LUA_TUSERDATA:
        // A bound userdata is a block holding one pointer; a smaller block is no bound value.
        isNullValue = lua_objlen(L, 1) < sizeof(void*) ||
                      *static_cast<void**>(lua_touserdata(L, 1)) == nullptr;
        break;
    default:
        break;
    }
    lua_pushboolean(L, isNullValue ? 1 : 0);
    return 1;
}

lua_CFunction rawCFunction(lua_State* L, int metatable, const char* event)
{
    lua_pushstring(L, event);
    lua_rawget(L, metatable);
    lua_CFunction function = lua_tocfunction(L, -1);
    lua_pop(L, 1);
    return function;
}

// Routes the metatable's events through the class-table aware functions. A metatable whose
// events are not the stock ones (already routed, or set by someone else) is left alone.
void routeEvents(lua_State* L, int metatable)
{
    const lua_CFunction index = rawCFunction(L, metatable, "__index");
    const lua_CFunction newIndex = rawCFunction(L, metatable, "__newindex");
    const lua_CFunction call = rawCFunction(L, metatable, "__call");
    if (index == kClassIndex || index == nullptr || newIndex == nullptr || call == nullptr)
    {
        return;
    }
    if (stockIndex == nullptr)
    {
        stockIndex = index;
        stockNewIndex = newIndex;
        stockCall = call;
    }
    if (index != stockIndex || newIndex != stockNewIndex || call != stockCall)
    {
        return;
    }
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, kClassIndex);
    lua_rawset(L, metatable);
    lua_pushstring(L, "__newindex");
    lua_pushcfunction(L, guarded<classNewIndexEvent>);
    lua_rawset(L, metatable);
    lua_pushstring(L, "__call");
    lua_pushstring(L, kIsClass);
    lua_pushstring(L, kCall);
    lua_pushcclosure(L, guarded<classCallEvent>, 2);
    // Values the direct forms make share this environment: no peer (pushNewValueInClassCall).
    lua_pushvalue(L, TOLUA_NOPEER);
    lua_setfenv(L, -2);
    lua_rawset(L, metatable);
}

// Routed metatables look methods up by table where their chain allows it. A later module may
// add native variables to a class or its bases, so every routed class is looked at again.
void chooseMethodLookups(lua_State* L, int globals)
{
    lua_pushnil(L);
    while (lua_next(L, globals) != 0)
    {
        if (isClassTable(L, globals + 2) && lua_getmetatable(L, globals + 2))
        {
            const int metatable = lua_gettop(L);
            if (rawCFunction(L, metatable, "__index") == kClassIndex ||
                looksUpByTable(L, metatable))
            {
                chooseMethodLookup(L, metatable, kClassIndex);
            }
        }
        lua_settop(L, globals + 1);
    }
}

// The registry names the metatable of every registered class; anything else is no class.
bool isClassMetatable(lua_State* L, int index, const char* name)
{
    lua_pushvalue(L, index);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool named =
        lua_type(L, -1) == LUA_TSTRING && std::strcmp(lua_tostring(L, -1), name) == 0;
    lua_pop(L, 1);
    return named;
}

// Pushes the class table of the metatable at the index, making it on first use.
void pushClassTable(lua_State* L, int metatable, const char* name)
{
    pushRegistryTable(L, kClassTables);
    lua_pushvalue(L, metatable);
    lua_rawget(L, -2);
    if (lua_istable(L, -1))
    {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushstring(L, kIsClass);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pushvalue(L, metatable);
    lua_setmetatable(L, -2);
    // Class-function checks look the table up in the registry, as they do a metatable.
    lua_pushvalue(L, -1);
    lua_pushstring(L, name);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, metatable);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// Classes that no global names (the common class, classes of values only returned) keep class
// metatables that scripts reach through objects or the registry: their events check what they
// are given as well.
void routeRegistryOnlyClasses(lua_State* L)
{
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX) != 0)
    {
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, -1) &&
            isClassMetatable(L, -1, lua_tostring(L, -2)))
        {
            routeEvents(L, lua_gettop(L));
        }
        lua_pop(L, 1);
    }
}

// Whether the pair below the top (key, value) is a variable table (".get" or ".set") that the
// metatable at the index has too: a later module's variables then join the class's own.
bool isVariableTableOfBoth(lua_State* L, int metatable)
{
    if (lua_type(L, -2) != LUA_TSTRING || !lua_istable(L, -1))
    {
        return false;
    }
    const char* key = lua_tostring(L, -2);
    if (std::strcmp(key, ".get") != 0 && std::strcmp(key, ".set") != 0)
    {
        return false;
    }
    lua_pushvalue(L, -2);
    lua_rawget(L, metatable);
    const bool isShared = lua_istable(L, -1);
    lua_pop(L, 1);
    return isShared;
}

// Copies every entry of the table at the top into the metatable's table of the key below it.
void mergeVariableTable(lua_State* L, int metatable)
{
    lua_pushvalue(L, -2);
    lua_rawget(L, metatable);
    const int target = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, target - 1) != 0)
    {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, target);
    }
    lua_pop(L, 1);
}

// Moves what stock registrations stored in the class table into its metatable.
void foldIntoMetatable(lua_State* L, int classTable)
{
    lua_getmetatable(L, classTable);
    const int metatable = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, classTable) != 0)
    {
        if (lua_type(L, -2) == LUA_TSTRING && std::strcmp(lua_tostring(L, -2), kIsClass) == 0)
        {
            lua_pop(L, 1);
            continue;
        }
        if (isVariableTableOfBoth(L, metatable))
        {
            mergeVariableTable(L, metatable);
            lua_pop(L, 1);
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, classTable);
            continue;
        }
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, metatable);
        // Clearing a field that exists is allowed while the table is traversed.
        lua_pushvalue(L, -1);
        lua_pushnil(L);
        lua_rawset(L, classTable);
    }
    lua_pop(L, 1);
}

} // namespace

void openClassTableRuntime(lua_State* L)
{
    // A new state's metatables are new: argument checks forget the ones they remembered.
    forgetUsertypeChecks();
    // Each binding module's open function calls this; the wrappers below go around the tolua
    // functions once, else they nest and each does its work again (releaseownership would
    // note the script's reference once per module).
    lua_pushlightuserdata(L, const_cast<char*>(&kRuntimeOpenKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool isOpen = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    lua_pushstring(L, "tolua");
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (isOpen || !lua_istable(L, -1))
    {
        lua_pop(L, 1);
        return;
    }
    lua_pushlightuserdata(L, const_cast<char*>(&kRuntimeOpenKey));
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, "getcfunction");
    lua_pushcfunction(L, guarded<getCFunction>);
    lua_rawset(L, -3);
    lua_pushstring(L, "resetcfunction");
    lua_pushcfunction(L, guarded<resetCFunction>);
    lua_rawset(L, -3);
    lua_pushstring(L, "isnull");
    lua_pushcfunction(L, guarded<isNull>);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    openPeerAwareFunctions(L);
    openCheckedCast(L);
    openCheckedToluaFunctions(L);
}

void makeClassTables(lua_State* L)
{
    const int top = lua_gettop(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    const int globals = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, globals) != 0)
    {
        const int value = lua_gettop(L);
        if (lua_type(L, -2) == LUA_TSTRING && lua_istable(L, value))
        {
            const char* name = lua_tostring(L, -2);
            if (isClassTable(L, value))
            {
                foldIntoMetatable(L, value);
            }
            else if (isClassMetatable(L, value, name))
            {
                routeEvents(L, value);
                lua_pushvalue(L, -2);
                pushClassTable(L, value, name);
                // Replacing the value of an existing key is allowed during traversal.
                lua_rawset(L, globals);
            }
        }
        lua_settop(L, value - 1);
    }
    routeRegistryOnlyClasses(L);
    chooseMethodLookups(L, globals);
    forgetCachedMethods(L);
    checkCollectors(L);
    lua_settop(L, top);
}

void setMissingCollector(lua_State* L, const char* type, int (*collector)(lua_State*))
{
    for (const char* prefix : {"", "const "})
    {
        lua_pushfstring(L, "%s%s", prefix, type);
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_istable(L, -1))
        {
            lua_pushliteral(L, ".collector");
            lua_rawget(L, -2);
            const bool hasCollector = lua_isfunction(L, -1);
            lua_pop(L, 1);
            if (!hasCollector)
            {
                lua_pushliteral(L, ".collector");
                lua_pushcfunction(L, collector);
                lua_rawset(L, -3);
            }
        }
        lua_pop(L, 1);
    }
}

void pushUserdataBoxOf(lua_State* L, int index)
{
    if (lua_getmetatable(L, index))
    {
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    else
    {
        lua_pushnil(L);
    }
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_pushstring(L, "tolua_ubox");
        lua_rawget(L, LUA_REGISTRYINDEX);
    }
}

void forgetBoundValue(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA)
    {
        return;
    }
    void** block = static_cast<void**>(lua_touserdata(L, index));
    void* value = *block;
    if (value == nullptr)
    {
        return;
    }
    forgetValueViews(L, index);
    lua_pushstring(L, "tolua_gc");
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, value);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    pushUserdataBoxOf(L, index);
    if (lua_istable(L, -1))
    {
        lua_pushlightuserdata(L, value);
        lua_pushnil(L);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
    *block = nullptr;
}

void addFunctionToClass(lua_State* L, const char* className, const char* name,
                        int (*function)(lua_State*))
{
    lua_getfield(L, LUA_REGISTRYINDEX, className);
    if (lua_istable(L, -1))
    {
        lua_pushstring(L, name);
        pushGuardedFunction(L, function);
        lua_rawset(L, -3);
        forgetCachedMethods(L);
    }
    lua_pop(L, 1);
}

} // namespace engine2d

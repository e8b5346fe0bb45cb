// Methods of the context objects that script functions receive.
#include "scripting/lua/lua_extensions/sqlite3_context_lua.h"

#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_extensions/sqlite3_values.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>

namespace engine2d
{

namespace
{

constexpr const char* kContextType = "sqlite3 context";

// Slots of the context object's environment table.
constexpr int kUserData = 1;
constexpr int kAggregateData = 2;

Sqlite3Context* checkContext(lua_State* L)
{
    return static_cast<Sqlite3Context*>(luaL_checkudata(L, 1, kContextType));
}

sqlite3_context* checkActiveContext(lua_State* L)
{
    Sqlite3Context* handle = checkContext(L);
    if (handle->context == nullptr)
    {
        luaL_argerror(L, 1, "sqlite3 context used outside its function call");
    }
    return handle->context;
}

// The length of a Lua string as SQLite takes it.
int checkTextLength(lua_State* L, int index, size_t length)
{
    luaL_argcheck(L, length <= INT_MAX, index, "string too long for sqlite3");
    return static_cast<int>(length);
}

int userData(lua_State* L)
{
    checkContext(L);
    lua_getfenv(L, 1);
    lua_rawgeti(L, -1, kUserData);
    return 1;
}

int aggregateCount(lua_State* L)
{
    lua_pushinteger(L, checkContext(L)->stepCount);
    return 1;
}

int getAggregateData(lua_State* L)
{
    checkContext(L);
    lua_getfenv(L, 1);
    lua_rawgeti(L, -1, kAggregateData);
    return 1;
}

int setAggregateData(lua_State* L)
{
    checkContext(L);
    lua_settop(L, 2);
    lua_getfenv(L, 1);
    lua_pushvalue(L, 2);
    lua_rawseti(L, -2, kAggregateData);
    return 0;
}

// ctx:result(value) stores the value as a bound parameter would be.
int result(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    Sqlite3LuaValue value;
    if (!readSqlite3LuaValue(L, 2, value))
    {
        return luaL_argerror(L, 2, lua_pushfstring(L, "cannot return a %s value from a sqlite3 "
                                                      "function", luaL_typename(L, 2)));
    }
    switch (value.type)
    {
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, value.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, value.real);
        break;
    case SQLITE_TEXT:
        sqlite3_result_text64(context, value.text, value.length, SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    default:
        sqlite3_result_null(context);
        break;
    }
    return 0;
}

int resultNull(lua_State* L)
{
    sqlite3_result_null(checkActiveContext(L));
    return 0;
}

int resultNumber(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    sqlite3_result_double(context, luaL_checknumber(L, 2));
    return 0;
}

int resultInt(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(luaL_checkinteger(L, 2)));
    return 0;
}

int resultText(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    sqlite3_result_text64(context, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
    return 0;
}

int resultBlob(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    size_t length = 0;
    const char* bytes = luaL_checklstring(L, 2, &length);
    sqlite3_result_blob64(context, bytes, length, SQLITE_TRANSIENT);
    return 0;
}

// ctx:result_error(message) makes the statement fail with the message.
int resultError(lua_State* L)
{
    sqlite3_context* context = checkActiveContext(L);
    size_t length = 0;
    const char* message = luaL_optlstring(L, 2, "", &length);
    sqlite3_result_error(context, message, checkTextLength(L, 2, length));
    return 0;
}

int toString(lua_State* L)
{
    lua_pushfstring(L, "sqlite3 context (%p)", static_cast<void*>(checkContext(L)));
    return 1;
}

const luaL_Reg kContextMethods[] = {
    {"aggregate_count", aggregateCount},
    {"get_aggregate_data", getAggregateData},
    {"result", result},
    {"result_blob", resultBlob},
    {"result_double", resultNumber},
    {"result_error", resultError},
    {"result_int", resultInt},
    {"result_null", resultNull},
    {"result_number", resultNumber},
    {"result_text", resultText},
    {"set_aggregate_data", setAggregateData},
    {"user_data", userData},
    {"__tostring", toString},
    {nullptr, nullptr},
};

} // namespace

void registerSqlite3ContextType(lua_State* L)
{
    registerSqlite3Type(L, kContextType, kContextMethods);
}

Sqlite3Context* newSqlite3Context(lua_State* L, sqlite3_context* context, int userDataIndex)
{
    userDataIndex = userDataIndex > 0 ? userDataIndex : lua_gettop(L) + userDataIndex + 1;
    auto* handle = static_cast<Sqlite3Context*>(lua_newuserdata(L, sizeof(Sqlite3Context)));
    *handle = {context, 0};
    luaL_getmetatable(L, kContextType);
    lua_setmetatable(L, -2);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, userDataIndex);
    lua_rawseti(L, -2, kUserData);
    lua_setfenv(L, -2);
    return handle;
}

Sqlite3Context* toSqlite3Context(lua_State* L, int index)
{
    void* handle = lua_touserdata(L, index);
    if (handle == nullptr || lua_getmetatable(L, index) == 0)
    {
        return nullptr;
    }
    luaL_getmetatable(L, kContextType);
    const bool isContext = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return isContext ? static_cast<Sqlite3Context*>(handle) : nullptr;
}

} // namespace engine2d

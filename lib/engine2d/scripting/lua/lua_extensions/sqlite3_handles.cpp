#include "scripting/lua/lua_extensions/sqlite3_handles.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>
#include <cmath>

namespace engine2d
{

namespace
{

constexpr int kIteratorStatement = 1;
constexpr int kIteratorForm = 2;
constexpr int kIteratorOwnsStatement = 3;

int iterateRows(lua_State* L)
{
    auto* handle =
        static_cast<Sqlite3Statement*>(lua_touserdata(L, lua_upvalueindex(kIteratorStatement)));
    const auto form =
        static_cast<Sqlite3RowForm>(lua_tointeger(L, lua_upvalueindex(kIteratorForm)));
    const bool ownsStatement = lua_toboolean(L, lua_upvalueindex(kIteratorOwnsStatement)) != 0;
    if (handle->statement == nullptr)
    {
        // An owned statement is finalized once its rows are done.
        if (ownsStatement)
        {
            return 0;
        }
        return luaL_error(L, "sqlite3: rows of a finalized statement");
    }
    const int result = sqlite3_step(handle->statement);
    if (result == SQLITE_ROW)
    {
        return pushSqlite3Row(L, handle->statement, form);
    }
    if (result != SQLITE_DONE)
    {
        lua_pushstring(L, sqlite3_errmsg(handle->database->connection));
    }
    if (ownsStatement)
    {
        finalizeSqlite3Statement(handle);
    }
    else
    {
        sqlite3_reset(handle->statement);
    }
    return result == SQLITE_DONE ? 0 : lua_error(L);
}

} // namespace

void registerSqlite3Type(lua_State* L, const char* typeName, const luaL_Reg* methods)
{
    luaL_newmetatable(L, typeName);
    luaL_register(L, nullptr, methods);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
}

Sqlite3Database* checkSqlite3Database(lua_State* L, int index)
{
    return static_cast<Sqlite3Database*>(luaL_checkudata(L, index, kSqlite3DatabaseType));
}

Sqlite3Database* checkOpenSqlite3Database(lua_State* L, int index)
{
    Sqlite3Database* handle = checkSqlite3Database(L, index);
    if (handle->connection == nullptr)
    {
        luaL_argerror(L, index, "attempt to use a closed sqlite3 database");
    }
    return handle;
}

Sqlite3Statement* checkSqlite3Statement(lua_State* L, int index)
{
    return static_cast<Sqlite3Statement*>(luaL_checkudata(L, index, kSqlite3StatementType));
}

Sqlite3Statement* checkOpenSqlite3Statement(lua_State* L, int index)
{
    Sqlite3Statement* handle = checkSqlite3Statement(L, index);
    if (handle->statement == nullptr)
    {
        luaL_argerror(L, index, "attempt to use a finalized sqlite3 statement");
    }
    return handle;
}

Sqlite3Database* newSqlite3Database(lua_State* L)
{
    auto* handle = static_cast<Sqlite3Database*>(lua_newuserdata(L, sizeof(Sqlite3Database)));
    handle->connection = nullptr;
    handle->firstStatement = nullptr;
    luaL_getmetatable(L, kSqlite3DatabaseType);
    lua_setmetatable(L, -2);
    return handle;
}

Sqlite3Statement* newSqlite3Statement(lua_State* L, int databaseIndex)
{
    databaseIndex = databaseIndex > 0 ? databaseIndex : lua_gettop(L) + databaseIndex + 1;
    auto* database = static_cast<Sqlite3Database*>(lua_touserdata(L, databaseIndex));
    auto* handle = static_cast<Sqlite3Statement*>(lua_newuserdata(L, sizeof(Sqlite3Statement)));
    handle->statement = nullptr;
    handle->database = nullptr;
    handle->previous = nullptr;
    handle->next = nullptr;
    luaL_getmetatable(L, kSqlite3StatementType);
    lua_setmetatable(L, -2);
    // The environment table holds the database object: the statement needs its connection.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, databaseIndex);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    // Linked last, once nothing more can fail.
    handle->database = database;
    handle->next = database->firstStatement;
    if (handle->next != nullptr)
    {
        handle->next->previous = handle;
    }
    database->firstStatement = handle;
    return handle;
}

int finalizeSqlite3Statement(Sqlite3Statement* handle)
{
    int result = SQLITE_OK;
    if (handle->statement != nullptr)
    {
        result = sqlite3_finalize(handle->statement);
        handle->statement = nullptr;
    }
    if (handle->database != nullptr)
    {
        if (handle->previous != nullptr)
        {
            handle->previous->next = handle->next;
        }
        else
        {
            handle->database->firstStatement = handle->next;
        }
        if (handle->next != nullptr)
        {
            handle->next->previous = handle->previous;
        }
    }
    handle->database = nullptr;
    handle->previous = nullptr;
    handle->next = nullptr;
    return result;
}

int closeSqlite3Database(Sqlite3Database* handle)
{
    if (handle->connection == nullptr)
    {
        return SQLITE_OK;
    }
    while (handle->firstStatement != nullptr)
    {
        finalizeSqlite3Statement(handle->firstStatement);
    }
    const int result = sqlite3_close(handle->connection);
    if (result == SQLITE_OK)
    {
        handle->connection = nullptr;
    }
    return result;
}

void pushSqlite3Column(lua_State* L, sqlite3_stmt* statement, int column)
{
    // The type is read once: it is undefined after the value has been converted.
    const int type = sqlite3_column_type(statement, column);
    switch (type)
    {
    case SQLITE_INTEGER:
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_column_int64(statement, column)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_column_double(statement, column));
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
    {
        // Bytes before size: asking for the size first could convert the value in between.
        const void* bytes = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_column_text(statement, column))
                                : sqlite3_column_blob(statement, column);
        const int size = sqlite3_column_bytes(statement, column);
        if (bytes == nullptr && size > 0)
        {
            lua_pushnil(L);
            break;
        }
        lua_pushlstring(L, bytes != nullptr ? static_cast<const char*>(bytes) : "",
                        static_cast<size_t>(size));
        break;
    }
    default:
        lua_pushnil(L);
        break;
    }
}

int pushSqlite3Row(lua_State* L, sqlite3_stmt* statement, Sqlite3RowForm form)
{
    const int count = sqlite3_data_count(statement);
    switch (form)
    {
    case Sqlite3RowForm::kArray:
        lua_createtable(L, count, 0);
        for (int column = 0; column < count; ++column)
        {
            pushSqlite3Column(L, statement, column);
            lua_rawseti(L, -2, column + 1);
        }
        return 1;
    case Sqlite3RowForm::kNamed:
        lua_createtable(L, 0, count);
        for (int column = 0; column < count; ++column)
        {
            const char* name = sqlite3_column_name(statement, column);
            if (name != nullptr)
            {
                lua_pushstring(L, name);
                pushSqlite3Column(L, statement, column);
                lua_rawset(L, -3);
            }
        }
        return 1;
    case Sqlite3RowForm::kUnpacked:
        luaL_checkstack(L, count, "too many columns in a sqlite3 row");
        for (int column = 0; column < count; ++column)
        {
            pushSqlite3Column(L, statement, column);
        }
        return count;
    }
    return 0;
}

int bindSqlite3Value(lua_State* L, sqlite3_stmt* statement, int parameter, int valueIndex)
{
    switch (lua_type(L, valueIndex))
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return sqlite3_bind_null(statement, parameter);
    case LUA_TBOOLEAN:
        return sqlite3_bind_int(statement, parameter, lua_toboolean(L, valueIndex));
    case LUA_TNUMBER:
    {
        const lua_Number value = lua_tonumber(L, valueIndex);
        // Whole numbers in the 64-bit range keep integer type, as scripts mean them.
        if (value == std::trunc(value) && value >= -9223372036854775808.0 &&
            value < 9223372036854775808.0)
        {
            return sqlite3_bind_int64(statement, parameter, static_cast<sqlite3_int64>(value));
        }
        return sqlite3_bind_double(statement, parameter, value);
    }
    case LUA_TSTRING:
    {
        size_t length = 0;
        const char* text = lua_tolstring(L, valueIndex, &length);
        return sqlite3_bind_text64(statement, parameter, text, length, SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    default:
        return luaL_error(L, "sqlite3: cannot bind a %s value to parameter %d",
                          luaL_typename(L, valueIndex), parameter);
    }
}

void pushSqlite3RowIterator(lua_State* L, int statementIndex, Sqlite3RowForm form,
                            bool ownsStatement)
{
    lua_pushvalue(L, statementIndex);
    lua_pushinteger(L, static_cast<lua_Integer>(form));
    lua_pushboolean(L, ownsStatement ? 1 : 0);
    lua_pushcclosure(L, iterateRows, 3);
}

} // namespace engine2d

/*
 * Carries values between the Lua stack and SQLite in both directions. On the way in,
 * readSqlite3LuaValue sorts a Lua value into an SQLite type and bindSqlite3Value passes the result
 * to the matching bind call. On the way out, pushSqlite3Value converts one value, and
 * pushSqlite3Columns lays out a row in the chosen form, taking its values from a pusher function
 * so the same layouts can carry other per-column data.
 */
#include "scripting/lua/lua_extensions/sqlite3_values.h"

#include <lua.hpp>

#include <cmath>

namespace engine2d
{

bool readSqlite3LuaValue(lua_State* L, int index, Sqlite3LuaValue& value)
{
    // Nil and an absent argument return with these defaults, which bind as NULL.
    value = {SQLITE_NULL, 0, 0.0, nullptr, 0};
    switch (lua_type(L, index))
    {
    case LUA_TNONE:
    case LUA_TNIL:
        return true;
    case LUA_TBOOLEAN:
        value.type = SQLITE_INTEGER;
        value.integer = lua_toboolean(L, index);
        return true;
    case LUA_TNUMBER:
        value.real = lua_tonumber(L, index);
        // The upper bound is exclusive because 2^63 itself does not fit and casting it would be
        // undefined. So 3.0 becomes the integer 3, while 2.5 and 1e300 stay reals; NaN fails the
        // first comparison and infinity the range.
        if (value.real == std::trunc(value.real) && value.real >= -9223372036854775808.0 &&
            value.real < 9223372036854775808.0)
        {
            value.type = SQLITE_INTEGER;
            value.integer = static_cast<sqlite3_int64>(value.real);
        }
        else
        {
            value.type = SQLITE_FLOAT;
        }
        return true;
    case LUA_TSTRING:
        value.type = SQLITE_TEXT;
        value.text = lua_tolstring(L, index, &value.length);
        return true;
    default:
        return false;
    }
}

void pushSqlite3Value(lua_State* L, sqlite3_value* value)
{
    // The type is read once: it is undefined after the value has been converted.
    const int type = sqlite3_value_type(value);
    switch (type)
    {
    case SQLITE_INTEGER:
        // Lua numbers are doubles, so integers beyond 2^53 may be rounded: 9007199254740993
        // arrives as 9007199254740992.
        lua_pushnumber(L, static_cast<lua_Number>(sqlite3_value_int64(value)));
        break;
    case SQLITE_FLOAT:
        lua_pushnumber(L, sqlite3_value_double(value));
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
    {
        // Bytes before size: asking for the size first could convert the value in between.
        const void* bytes = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_value_text(value))
                                : sqlite3_value_blob(value);
        const int size = sqlite3_value_bytes(value);
        // A null pointer with a size is a failed read and gives nil. With size 0 it is an empty
        // blob, which becomes an empty string.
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

void pushSqlite3Column(lua_State* L, sqlite3_stmt* statement, int column)
{
    pushSqlite3Value(L, sqlite3_column_value(statement, column));
}

int pushSqlite3Columns(lua_State* L, sqlite3_stmt* statement, int columnCount,
                       Sqlite3RowForm form, Sqlite3ColumnPusher pushColumn)
{
    switch (form)
    {
    case Sqlite3RowForm::kArray:
        lua_createtable(L, columnCount, 0);
        for (int column = 0; column < columnCount; ++column)
        {
            pushColumn(L, statement, column);
            // Column 0 lands at index 1. A NULL column stores nil and leaves a hole, so a script
            // cannot rely on the # operator for the column count.
            lua_rawseti(L, -2, column + 1);
        }
        return 1;
    case Sqlite3RowForm::kNamed:
        lua_createtable(L, 0, columnCount);
        for (int column = 0; column < columnCount; ++column)
        {
            const char* name = sqlite3_column_name(statement, column);
            if (name != nullptr)
            {
                lua_pushstring(L, name);
                pushColumn(L, statement, column);
                // When two columns share a name, the later one replaces the earlier.
                lua_rawset(L, -3);
            }
        }
        return 1;
    case Sqlite3RowForm::kUnpacked:
        // A C function is only guaranteed a small number of free stack slots, which a wide row
        // could exceed.
        luaL_checkstack(L, columnCount, "too many columns in a sqlite3 row");
        for (int column = 0; column < columnCount; ++column)
        {
            pushColumn(L, statement, column);
        }
        return columnCount;
    }
    return 0;
}

int pushSqlite3Row(lua_State* L, sqlite3_stmt* statement, Sqlite3RowForm form)
{
    // The data count is 0 when no row is current, which gives an empty table or no results.
    return pushSqlite3Columns(L, statement, sqlite3_data_count(statement), form,
                              pushSqlite3Column);
}

int bindSqlite3Value(lua_State* L, sqlite3_stmt* statement, int parameter, int valueIndex)
{
    Sqlite3LuaValue value;
    if (!readSqlite3LuaValue(L, valueIndex, value))
    {
        return luaL_error(L, "sqlite3: cannot bind a %s value to parameter %d",
                          luaL_typename(L, valueIndex), parameter);
    }
    switch (value.type)
    {
    case SQLITE_INTEGER:
        return sqlite3_bind_int64(statement, parameter, value.integer);
    case SQLITE_FLOAT:
        return sqlite3_bind_double(statement, parameter, value.real);
    case SQLITE_TEXT:
        // SQLITE_TRANSIENT makes SQLite copy the text, since Lua may collect the string before the
        // statement runs.
        return sqlite3_bind_text64(statement, parameter, value.text, value.length,
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    default:
        return sqlite3_bind_null(statement, parameter);
    }
}

} // namespace engine2d

#pragma once

// Conversions between Lua values and SQLite values, shared by statements, user functions and
// their results.
#include <sqlite3.h>

#include <cstddef>

struct lua_State;

namespace engine2d
{

// How a row reaches a script: an array of values, a table keyed by column name, or the
// values as separate results.
enum class Sqlite3RowForm
{
    kArray,
    kNamed,
    kUnpacked,
};

// A Lua value as SQLite stores it: nil as NULL, booleans as 1 or 0, whole numbers in the
// 64-bit range as integers (as scripts mean them), other numbers as reals, strings as text.
struct Sqlite3LuaValue
{
    int type;
    sqlite3_int64 integer;
    double real;
    const char* text;
    size_t length;
};

// Reads the Lua value at the index; false for a type SQLite cannot store. The text points
// into the Lua string and lives as long as it stays on the stack.
bool readSqlite3LuaValue(lua_State* L, int index, Sqlite3LuaValue& value);

// Pushes an SQLite value: integers and reals as numbers, text and blobs as strings, NULL as
// nil.
void pushSqlite3Value(lua_State* L, sqlite3_value* value);

// Pushes column values of the current row, of which the statement must be on one.
void pushSqlite3Column(lua_State* L, sqlite3_stmt* statement, int column);

// Pushes something about one column of the statement.
using Sqlite3ColumnPusher = void (*)(lua_State* L, sqlite3_stmt* statement, int column);

// Pushes one value per column, from the pusher, as an array, as a table keyed by column name,
// or as separate results; returns the number of values pushed.
int pushSqlite3Columns(lua_State* L, sqlite3_stmt* statement, int columnCount,
                       Sqlite3RowForm form, Sqlite3ColumnPusher pushColumn);

// Pushes the current row in the given form; returns the number of values pushed.
int pushSqlite3Row(lua_State* L, sqlite3_stmt* statement, Sqlite3RowForm form);

// Binds the Lua value at valueIndex to the 1-based parameter as readSqlite3LuaValue reads it.
// Returns the SQLite result code; raises a Lua error for values of other types.
int bindSqlite3Value(lua_State* L, sqlite3_stmt* statement, int parameter, int valueIndex);

} // namespace engine2d

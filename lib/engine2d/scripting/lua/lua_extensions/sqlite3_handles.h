#pragma once

// The userdata behind the sqlite3 module's database and statement objects, and the
// conversions both kinds of object share.
struct lua_State;
struct luaL_Reg;
struct sqlite3;
struct sqlite3_stmt;

namespace engine2d
{

struct Sqlite3Statement;

// A database object's userdata. The statements prepared on it form a list so that closing
// the database finalizes them first and leaves none of them pointing at a closed connection.
struct Sqlite3Database
{
    sqlite3* connection;
    Sqlite3Statement* firstStatement;
};

// A statement object's userdata; statement and database are null once it is finalized.
struct Sqlite3Statement
{
    sqlite3_stmt* statement;
    Sqlite3Database* database;
    Sqlite3Statement* previous;
    Sqlite3Statement* next;
};

// Registry names of the two metatables.
constexpr const char* kSqlite3DatabaseType = "sqlite3 database";
constexpr const char* kSqlite3StatementType = "sqlite3 statement";

// How a row reaches a script: an array of values, a table keyed by column name, or the
// values as separate results.
enum class Sqlite3RowForm
{
    kArray,
    kNamed,
    kUnpacked,
};

// Creates the metatable of one kind of object, its own __index, in the registry.
void registerSqlite3Type(lua_State* L, const char* typeName, const luaL_Reg* methods);

// Argument checks: raise a Lua argument error for another value and, for the Open forms,
// for a closed database or a finalized statement.
Sqlite3Database* checkSqlite3Database(lua_State* L, int index);
Sqlite3Database* checkOpenSqlite3Database(lua_State* L, int index);
Sqlite3Statement* checkSqlite3Statement(lua_State* L, int index);
Sqlite3Statement* checkOpenSqlite3Statement(lua_State* L, int index);

// Push a new database object with no connection yet, or a new statement object with no
// prepared statement yet, and return its userdata; the caller stores the handle it opens or
// prepares there, so that a failed allocation leaks nothing. A statement object keeps the
// database object at databaseIndex alive for as long as it lives.
Sqlite3Database* newSqlite3Database(lua_State* L);
Sqlite3Statement* newSqlite3Statement(lua_State* L, int databaseIndex);

// Finalizes and unlinks the statement; SQLITE_OK when it was already finalized.
int finalizeSqlite3Statement(Sqlite3Statement* handle);

// Finalizes every statement of the database, then closes it. The handle stays open when the
// close fails (SQLite keeps the connection busy), and the result code says why.
int closeSqlite3Database(Sqlite3Database* handle);

// Pushes column values of the current row, of which the statement must be on one.
void pushSqlite3Column(lua_State* L, sqlite3_stmt* statement, int column);
// Pushes the row in the given form; returns the number of values pushed.
int pushSqlite3Row(lua_State* L, sqlite3_stmt* statement, Sqlite3RowForm form);

// Binds the Lua value at valueIndex to the 1-based parameter: nil as NULL, booleans as 1 or
// 0, whole numbers as integers, other numbers as reals, strings as text. Returns the SQLite
// result code; raises a Lua error for values of other types.
int bindSqlite3Value(lua_State* L, sqlite3_stmt* statement, int parameter, int valueIndex);

// Pushes an iterator for a generic for over the rows of the statement object at
// statementIndex. At the end of the rows the iterator resets the statement, or finalizes it
// when ownsStatement is true; a failing step raises a Lua error with SQLite's message.
void pushSqlite3RowIterator(lua_State* L, int statementIndex, Sqlite3RowForm form,
                            bool ownsStatement);

} // namespace engine2d

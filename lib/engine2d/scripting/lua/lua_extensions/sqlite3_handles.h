#pragma once

// The userdata behind the sqlite3 module's database and statement objects and the calls into
// SQLite that may run script callbacks.
#include "scripting/lua/lua_extensions/sqlite3_values.h"

struct lua_State;

namespace engine2d
{

struct Sqlite3Statement;

// A database object's userdata. The statements prepared on it form a list so that closing
// the database finalizes them first and leaves none of them pointing at a closed connection.
// Its environment table keeps the script callbacks registered on the connection.
struct Sqlite3Database
{
    sqlite3* connection;
    Sqlite3Statement* firstStatement;
    // The state of the script call now inside SQLite, on which callbacks run; null when no
    // call is inside.
    lua_State* callerState;
    // Calls into SQLite now running on the connection, nested when a callback makes its own.
    // The connection cannot close under them.
    int activeCalls;
    // Hooks and handlers now running: SQLite forbids changing the connection from inside them.
    int hookDepth;
    // Unfinished backups that read or write the connection and keep it from closing.
    int backupCount;
};

// A statement object's userdata; statement and database are null once it is finalized.
struct Sqlite3Statement
{
    sqlite3_stmt* statement;
    Sqlite3Database* database;
    Sqlite3Statement* previous;
    Sqlite3Statement* next;
    // Made by the database's row iterators; close_vm(true) finalizes only these.
    bool isTemporary;
    // Inside its own step, reset or finalize, where the callbacks it runs must not reach it.
    bool isRunning;
};

// Registry names of the metatables.
constexpr const char* kSqlite3DatabaseType = "sqlite3 database";
constexpr const char* kSqlite3StatementType = "sqlite3 statement";

// Marks a call into SQLite that may run script callbacks: they run on L meanwhile, and the
// database does not close until the call returns. Scopes nest.
class Sqlite3CallScope
{
public:
    Sqlite3CallScope(lua_State* L, Sqlite3Database* database);
    ~Sqlite3CallScope();
    Sqlite3CallScope(const Sqlite3CallScope&) = delete;
    Sqlite3CallScope& operator=(const Sqlite3CallScope&) = delete;

private:
    Sqlite3Database* m_database;
    lua_State* m_previousState;
};

// Push a new database object with no connection yet, or a new statement object with no
// prepared statement yet, and return its userdata; the caller stores the handle it opens or
// prepares there, so that a failed allocation leaks nothing. A statement object keeps the
// database object at databaseIndex alive for as long as it lives.
Sqlite3Database* newSqlite3Database(lua_State* L);
Sqlite3Statement* newSqlite3Statement(lua_State* L, int databaseIndex);

// Step, reset and finalize on L, so that the callbacks they run reach the script. Each
// returns SQLite's result code, or SQLITE_MISUSE without touching a statement that is running
// or whose connection is inside a hook. Finalize returns SQLITE_OK for a finalized statement.
int stepSqlite3Statement(lua_State* L, Sqlite3Statement* handle);
int resetSqlite3Statement(lua_State* L, Sqlite3Statement* handle);
int finalizeSqlite3Statement(lua_State* L, Sqlite3Statement* handle);

// Finalizes the statement when its connection is free, else only unlinks it and leaves the
// finalizing to the database's close; for the collection of an unreachable statement.
void dropSqlite3Statement(lua_State* L, Sqlite3Statement* handle);

// Pushes an iterator for a generic for over the rows of the statement object at
// statementIndex. At the end of the rows the iterator resets the statement, or finalizes it
// when ownsStatement is true; a failing step raises a Lua error with SQLite's message.
void pushSqlite3RowIterator(lua_State* L, int statementIndex, Sqlite3RowForm form,
                            bool ownsStatement);

} // namespace engine2d

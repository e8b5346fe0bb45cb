#pragma once

// Script callbacks run from inside SQLite. A callback runs in protected mode on the state of
// the script call that entered SQLite, so that no Lua error unwinds through SQLite's frames,
// and finds its Lua functions in the environment table of its database object.
#include <sqlite3.h>

#include <cstddef>

struct lua_State;

namespace engine2d
{

struct Sqlite3Database;

// What a callback may do to its own connection: functions may use it as any script does;
// hooks, handlers and collations must leave it unchanged.
enum class Sqlite3CallbackKind
{
    kFunction,
    kHook,
};

enum class Sqlite3CallbackResult
{
    kDone,
    kFailed,
    // No script call was inside SQLite, so there was no state to run on.
    kNotRun,
};

// The application data SQLite keeps for a script function or collation: the database and
// the key of its entry in the callback table. Allocated with sqlite3_malloc, so that the
// destructor SQLite calls can free it without Lua.
struct Sqlite3CallbackSlot
{
    Sqlite3Database* database;
    const char* key;
};

// Makes the module's weak table from connections to database objects; called once when the
// module opens.
void createSqlite3ConnectionTable(lua_State* L);
// Enters the open database object at the index into the table, or takes a connection out.
void rememberSqlite3Connection(lua_State* L, int databaseIndex);
void forgetSqlite3Connection(lua_State* L, sqlite3* connection);
// Pushes the open database object of the connection and returns true, or pushes nothing and
// returns false when the pointer is not the connection of one.
bool pushSqlite3DatabaseOf(lua_State* L, const void* connection);

// Pushes the database's callback table, or raises a Lua error once the database is gone.
void pushSqlite3Callbacks(lua_State* L, Sqlite3Database* database);

// A new slot holding a copy of the key, or null when memory runs out; freed by
// freeSqlite3CallbackSlot.
Sqlite3CallbackSlot* newSqlite3CallbackSlot(Sqlite3Database* database, const char* key,
                                            size_t keyLength);
void freeSqlite3CallbackSlot(void* slot);

// Runs body(L) by lua_cpcall with the data as its light userdata argument. A failure's
// message becomes the SQL error of the function context when one is given, else it is
// logged with the callback's name.
Sqlite3CallbackResult callSqlite3Script(Sqlite3Database* database, Sqlite3CallbackKind kind,
                                        const char* name, int (*body)(lua_State*), void* data,
                                        sqlite3_context* errorContext);

} // namespace engine2d

// The sqlite3 module: opening databases, the library version and the result constants.
#include "scripting/lua/lua_extensions/sqlite3_lua.h"

#include "scripting/lua/lua_extensions/sqlite3_database_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_extensions/sqlite3_statement_lua.h"

#include <lua.hpp>
#include <sqlite3.h>

namespace engine2d
{

namespace
{

struct Constant
{
    const char* name;
    int value;
};

const Constant kConstants[] = {
    {"OK", SQLITE_OK},
    {"ERROR", SQLITE_ERROR},
    {"INTERNAL", SQLITE_INTERNAL},
    {"PERM", SQLITE_PERM},
    {"ABORT", SQLITE_ABORT},
    {"BUSY", SQLITE_BUSY},
    {"LOCKED", SQLITE_LOCKED},
    {"NOMEM", SQLITE_NOMEM},
    {"READONLY", SQLITE_READONLY},
    {"INTERRUPT", SQLITE_INTERRUPT},
    {"IOERR", SQLITE_IOERR},
    {"CORRUPT", SQLITE_CORRUPT},
    {"NOTFOUND", SQLITE_NOTFOUND},
    {"FULL", SQLITE_FULL},
    {"CANTOPEN", SQLITE_CANTOPEN},
    {"PROTOCOL", SQLITE_PROTOCOL},
    {"EMPTY", SQLITE_EMPTY},
    {"SCHEMA", SQLITE_SCHEMA},
    {"TOOBIG", SQLITE_TOOBIG},
    {"CONSTRAINT", SQLITE_CONSTRAINT},
    {"MISMATCH", SQLITE_MISMATCH},
    {"MISUSE", SQLITE_MISUSE},
    {"NOLFS", SQLITE_NOLFS},
    {"AUTH", SQLITE_AUTH},
    {"FORMAT", SQLITE_FORMAT},
    {"RANGE", SQLITE_RANGE},
    {"NOTADB", SQLITE_NOTADB},
    {"ROW", SQLITE_ROW},
    {"DONE", SQLITE_DONE},
    {"INTEGER", SQLITE_INTEGER},
    {"FLOAT", SQLITE_FLOAT},
    {"TEXT", SQLITE_TEXT},
    {"BLOB", SQLITE_BLOB},
    {"NULL", SQLITE_NULL},
    {"OPEN_READONLY", SQLITE_OPEN_READONLY},
    {"OPEN_READWRITE", SQLITE_OPEN_READWRITE},
    {"OPEN_CREATE", SQLITE_OPEN_CREATE},
};

// Opens the named database into a new database object; returns it, or nil, the result code
// and the message.
int openDatabase(lua_State* L, const char* fileName, int flags)
{
    Sqlite3Database* handle = newSqlite3Database(L);
    const int result = sqlite3_open_v2(fileName, &handle->connection, flags, nullptr);
    if (result == SQLITE_OK)
    {
        return 1;
    }
    lua_pushnil(L);
    lua_pushinteger(L, result);
    lua_pushstring(L, handle->connection != nullptr ? sqlite3_errmsg(handle->connection)
                                                    : sqlite3_errstr(result));
    sqlite3_close(handle->connection);
    handle->connection = nullptr;
    return 3;
}

// sqlite3.open(filename[, flags]): flags are OPEN_READONLY, OPEN_READWRITE or
// OPEN_READWRITE + OPEN_CREATE (the default); SQLite leaves other combinations undefined.
int open(lua_State* L)
{
    const char* fileName = luaL_checkstring(L, 1);
    const int defaultFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const lua_Integer flags = luaL_optinteger(L, 2, defaultFlags);
    luaL_argcheck(L, flags == SQLITE_OPEN_READONLY || flags == SQLITE_OPEN_READWRITE ||
                         flags == defaultFlags,
                  2, "flags must be OPEN_READONLY, OPEN_READWRITE or both OPEN_READWRITE and "
                     "OPEN_CREATE");
    return openDatabase(L, fileName, static_cast<int>(flags));
}

int openMemory(lua_State* L)
{
    return openDatabase(L, ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

int version(lua_State* L)
{
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

int complete(lua_State* L)
{
    lua_pushboolean(L, sqlite3_complete(luaL_checkstring(L, 1)));
    return 1;
}

const luaL_Reg kModuleFunctions[] = {
    {"complete", complete},
    {"open", open},
    {"open_memory", openMemory},
    {"version", version},
    {nullptr, nullptr},
};

} // namespace

int openSqlite3Module(lua_State* L)
{
    registerSqlite3DatabaseType(L);
    registerSqlite3StatementType(L);
    luaL_register(L, "sqlite3", kModuleFunctions);
    for (const Constant& constant : kConstants)
    {
        lua_pushinteger(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    return 1;
}

} // namespace engine2d

/*
 * Lets SQLite call into Lua without a Lua error crossing SQLite's frames. A weak registry table
 * leads from a connection to its database object, whose environment table holds the script
 * callbacks. callSqlite3Script runs a body on the database's callerState inside a protected call
 * and turns a failure into an SQL error or a log line. createSqlite3ConnectionTable has to run
 * first, because the other table functions fetch the table without checking that it exists.
 */
#include "scripting/lua/lua_extensions/sqlite3_callbacks.h"

#include "core/log/SGLog.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_registry_table.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>

#include <cstring>

namespace engine2d
{

namespace
{

// Weak values: the table finds a database object from its connection without keeping it.
constexpr const char* kConnectionTable = "sqlite3 connections";

// Room for the callback's own pushes on top of the protected call.
constexpr int kCallbackStackSlots = 8;

// A callback's body and its data, handed to the protected call as one light userdata.
struct ScriptCallbackBody
{
    int (*body)(lua_State*);
    void* data;
};

// Runs the body with its data as the one argument, as the body expects.
int runScriptCallbackBody(lua_State* L)
{
    const auto* call = static_cast<const ScriptCallbackBody*>(lua_touserdata(L, 1));
    // lua_cpcall passes a single pointer, so the body and its data travel together. Slot 1 is then
    // overwritten with the data alone, where the body looks for it.
    lua_pushlightuserdata(L, call->data);
    lua_replace(L, 1);
    return call->body(L);
}

} // namespace

void createSqlite3ConnectionTable(lua_State* L)
{
    pushRegistryTable(L, kConnectionTable);
    // The weak mode is set only on a table that has no metatable yet, so a repeated call changes
    // nothing.
    if (lua_getmetatable(L, -1) == 0)
    {
        lua_createtable(L, 0, 1);
        lua_pushliteral(L, "v");
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    else
    {
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

void rememberSqlite3Connection(lua_State* L, int databaseIndex)
{
    // Makes a relative index absolute before the pushes below shift it: with 5 values on the
    // stack, -1 becomes 5 - 1 + 1 = 5.
    databaseIndex = databaseIndex > 0 ? databaseIndex : lua_gettop(L) + databaseIndex + 1;
    const auto* handle = static_cast<const Sqlite3Database*>(lua_touserdata(L, databaseIndex));
    lua_getfield(L, LUA_REGISTRYINDEX, kConnectionTable);
    lua_pushlightuserdata(L, handle->connection);
    lua_pushvalue(L, databaseIndex);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void forgetSqlite3Connection(lua_State* L, sqlite3* connection)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kConnectionTable);
    lua_pushlightuserdata(L, connection);
    lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool pushSqlite3DatabaseOf(lua_State* L, const void* connection)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kConnectionTable);
    lua_pushlightuserdata(L, const_cast<void*>(connection));
    lua_rawget(L, -2);
    lua_remove(L, -2);
    // The table holds database objects only.
    const auto* handle = static_cast<const Sqlite3Database*>(lua_touserdata(L, -1));
    // A missing entry reads as nil, for which lua_touserdata gives null. The given pointer is only
    // used as a key and compared, never dereferenced, so a stale one is simply not found.
    if (handle == nullptr || handle->connection != connection)
    {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

void pushSqlite3Callbacks(lua_State* L, Sqlite3Database* database)
{
    if (database->connection == nullptr || !pushSqlite3DatabaseOf(L, database->connection))
    {
        // Does not return, so call this only where a Lua error may be raised, such as in a body
        // run by callSqlite3Script.
        luaL_error(L, "sqlite3: the database of the callback is closed");
    }
    lua_getfenv(L, -1);
    lua_remove(L, -2);
}

Sqlite3CallbackSlot* newSqlite3CallbackSlot(Sqlite3Database* database, const char* key,
                                            size_t keyLength)
{
    // One block holds the slot and, right behind it, the key with its terminating zero, so a
    // single sqlite3_free releases both. The key "sum" adds 3 + 1 bytes to the size of the slot.
    void* memory = sqlite3_malloc64(sizeof(Sqlite3CallbackSlot) + keyLength + 1);
    if (memory == nullptr)
    {
        return nullptr;
    }
    auto* slot = static_cast<Sqlite3CallbackSlot*>(memory);
    char* keyCopy = static_cast<char*>(memory) + sizeof(Sqlite3CallbackSlot);
    std::memcpy(keyCopy, key, keyLength);
    keyCopy[keyLength] = '\0';
    slot->database = database;
    slot->key = keyCopy;
    return slot;
}

void freeSqlite3CallbackSlot(void* slot)
{
    sqlite3_free(slot);
}

Sqlite3CallbackResult callSqlite3Script(Sqlite3Database* database, Sqlite3CallbackKind kind,
                                        const char* name, int (*body)(lua_State*), void* data,
                                        sqlite3_context* errorContext)
{
    lua_State* L = database->callerState;
    // A stack that cannot grow is also reported as kNotRun; in both cases the body has not started
    // and nothing was logged.
    if (L == nullptr || !lua_checkstack(L, kCallbackStackSlots))
    {
        return Sqlite3CallbackResult::kNotRun;
    }
    const bool isHook = kind == Sqlite3CallbackKind::kHook;
    // While the depth is above 0, database methods such as exec and prepare refuse with
    // SQLITE_MISUSE. The protected call comes back here even after an error, so the matching
    // decrement is not skipped.
    database->hookDepth += isHook ? 1 : 0;
    ScriptCallbackBody call = {body, data};
    int status = 0;
    {
        const ScriptCallNesting nesting;
        status = lua_cpcall(L, guardedAtAnyDepth<runScriptCallbackBody>, &call);
    }
    database->hookDepth -= isHook ? 1 : 0;
    if (status == 0)
    {
        return Sqlite3CallbackResult::kDone;
    }
    // Read without converting: turning a number into a string could raise a memory error
    // here, outside any protected call.
    const char* message =
        lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : "error object is not a string";
    if (errorContext != nullptr)
    {
        sqlite3_result_error(errorContext, message, -1);
    }
    else
    {
        SGLogError("sqlite3: %s failed: %s", name, message);
    }
    // The message points into the string on the stack, so it is popped only after SQLite has
    // copied it or the log has used it.
    lua_pop(L, 1);
    return Sqlite3CallbackResult::kFailed;
}

} // namespace engine2d

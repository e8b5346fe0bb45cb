/*
 * Manages the lifetime of database and statement userdata and carries each step, reset and
 * finalize into SQLite. Statements hang on a doubly linked list headed by their database, and each
 * one's environment table keeps the database object alive. The three SQLite calls share one
 * pattern: refuse a busy statement, open a call scope, and hold isRunning set around the call. The
 * row iterator is built on them and keeps its own state in closure upvalues.
 */
#include "scripting/lua/lua_extensions/sqlite3_handles.h"

#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>
#include <sqlite3.h>

namespace engine2d
{

namespace
{

// Upvalue positions, which must match the push order in pushSqlite3RowIterator.
constexpr int kIteratorStatement = 1;
constexpr int kIteratorForm = 2;
constexpr int kIteratorOwnsStatement = 3;

bool isSqlite3StatementBusy(const Sqlite3Statement* handle)
{
    // Reads through the database pointer, which unlinking clears, so finalize and drop test for a
    // null statement before asking.
    return handle->isRunning || handle->database->hookDepth > 0;
}

void unlinkSqlite3Statement(Sqlite3Statement* handle)
{
    // A null database means the handle is in no list, so a repeated unlink only clears fields
    // again.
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
    handle->statement = nullptr;
    handle->database = nullptr;
    handle->previous = nullptr;
    handle->next = nullptr;
}

int iterateRows(lua_State* L)
{
    auto* handle =
        static_cast<Sqlite3Statement*>(lua_touserdata(L, lua_upvalueindex(kIteratorStatement)));
    const auto form =
        static_cast<Sqlite3RowForm>(lua_tointeger(L, lua_upvalueindex(kIteratorForm)));
    const bool ownsStatement = lua_toboolean(L, lua_upvalueindex(kIteratorOwnsStatement)) != 0;
    // Tested before the busy check, which would follow the null database of a finalized handle.
    if (handle->statement == nullptr)
    {
        // An owned statement is finalized once its rows are done.
        if (ownsStatement)
        {
            return 0;
        }
        return luaL_error(L, "sqlite3: rows of a finalized statement");
    }
    if (isSqlite3StatementBusy(handle))
    {
        return luaL_error(L, "sqlite3: rows of a statement that is running");
    }
    const int result = stepSqlite3Statement(L, handle);
    if (result == SQLITE_ROW)
    {
        return pushSqlite3Row(L, handle->statement, form);
    }
    if (result != SQLITE_DONE)
    {
        // Taken before the cleanup below: finalizing clears handle->database, and either call may
        // replace the connection's message. The string stays on top of the stack for lua_error.
        lua_pushstring(L, sqlite3_errmsg(handle->database->connection));
    }
    if (ownsStatement)
    {
        finalizeSqlite3Statement(L, handle);
    }
    else
    {
        resetSqlite3Statement(L, handle);
    }
    // Returning no values gives the generic for a nil, which ends the loop.
    return result == SQLITE_DONE ? 0 : lua_error(L);
}

} // namespace

Sqlite3CallScope::Sqlite3CallScope(lua_State* L, Sqlite3Database* database)
    : m_database(database), m_previousState(database->callerState)
{
    // With nested calls on states A then B, callerState goes A, B, A, null and activeCalls 1, 2,
    // 1, 0.
    m_database->callerState = L;
    ++m_database->activeCalls;
}

Sqlite3CallScope::~Sqlite3CallScope()
{
    --m_database->activeCalls;
    m_database->callerState = m_previousState;
}

Sqlite3Database* newSqlite3Database(lua_State* L)
{
    Sqlite3Database* handle = pushValue(L, Sqlite3Database{}, kSqlite3DatabaseType);
    // Without its own table the userdata would share its creator's environment, mixing the
    // callbacks of separate databases.
    lua_newtable(L);
    lua_setfenv(L, -2);
    return handle;
}

Sqlite3Statement* newSqlite3Statement(lua_State* L, int databaseIndex)
{
    // Made absolute because the pushes below shift relative indices: with 5 values on the stack,
    // -2 becomes 4.
    databaseIndex = databaseIndex > 0 ? databaseIndex : lua_gettop(L) + databaseIndex + 1;
    auto* database = static_cast<Sqlite3Database*>(lua_touserdata(L, databaseIndex));
    Sqlite3Statement* handle = pushValue(L, Sqlite3Statement{}, kSqlite3StatementType);
    // The environment table holds the database object: the statement needs its connection.
    lua_createtable(L, 1, 0);
    lua_pushvalue(L, databaseIndex);
    lua_rawseti(L, -2, 1);
    lua_setfenv(L, -2);
    // Linked last, once nothing more can fail.
    handle->database = database;
    // Goes in at the head; previous stays null, which unlinking takes as the mark of the first
    // statement.
    handle->next = database->firstStatement;
    if (handle->next != nullptr)
    {
        handle->next->previous = handle;
    }
    database->firstStatement = handle;
    return handle;
}

int stepSqlite3Statement(lua_State* L, Sqlite3Statement* handle)
{
    if (isSqlite3StatementBusy(handle))
    {
        return SQLITE_MISUSE;
    }
    Sqlite3CallScope scope(L, handle->database);
    // A callback that comes back to this same statement during the call gets SQLITE_MISUSE.
    handle->isRunning = true;
    const int result = sqlite3_step(handle->statement);
    handle->isRunning = false;
    return result;
}

int resetSqlite3Statement(lua_State* L, Sqlite3Statement* handle)
{
    if (isSqlite3StatementBusy(handle))
    {
        return SQLITE_MISUSE;
    }
    Sqlite3CallScope scope(L, handle->database);
    handle->isRunning = true;
    const int result = sqlite3_reset(handle->statement);
    handle->isRunning = false;
    return result;
}

int finalizeSqlite3Statement(lua_State* L, Sqlite3Statement* handle)
{
    if (handle->statement == nullptr)
    {
        // A handle whose statement was never prepared is already in the list and must still leave
        // it.
        unlinkSqlite3Statement(handle);
        return SQLITE_OK;
    }
    if (isSqlite3StatementBusy(handle))
    {
        return SQLITE_MISUSE;
    }
    int result = SQLITE_OK;
    {
        Sqlite3CallScope scope(L, handle->database);
        handle->isRunning = true;
        result = sqlite3_finalize(handle->statement);
        handle->isRunning = false;
    }
    // Done even when the result is an error, since sqlite3_finalize destroys the statement
    // regardless.
    unlinkSqlite3Statement(handle);
    return result;
}

void dropSqlite3Statement(lua_State* L, Sqlite3Statement* handle)
{
    if (handle->statement != nullptr && isSqlite3StatementBusy(handle))
    {
        // Finalizing inside a hook would change the connection under it; the statement stays
        // with SQLite until the database closes.
        unlinkSqlite3Statement(handle);
        return;
    }
    finalizeSqlite3Statement(L, handle);
}

void pushSqlite3RowIterator(lua_State* L, int statementIndex, Sqlite3RowForm form,
                            bool ownsStatement)
{
    // The closure holds the statement object, and through it the database, for as long as the loop
    // keeps the iterator.
    lua_pushvalue(L, statementIndex);
    lua_pushinteger(L, static_cast<lua_Integer>(form));
    lua_pushboolean(L, ownsStatement ? 1 : 0);
    lua_pushcclosure(L, guarded<iterateRows>, 3);
}

} // namespace engine2d

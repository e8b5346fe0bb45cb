// Methods of the database objects of the sqlite3 module.
#include "scripting/lua/lua_extensions/sqlite3_database_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_callbacks.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_extensions/sqlite3_hooks_lua.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>
#include <initializer_list>

namespace engine2d
{

namespace
{

// One row as sqlite3_exec hands it to the callback.
struct ExecRow
{
    int columnCount;
    char** values;
    char** names;
};

struct ExecContext
{
    lua_State* state;
    int runnerIndex;
    bool hasFailed;
};

// Runs protected, so that no Lua error unwinds through SQLite's frames. Upvalues: the
// script's callback and its user value. Calls callback(udata, columns, values, names).
int runExecCallback(lua_State* L)
{
    const auto* row = static_cast<const ExecRow*>(lua_touserdata(L, 1));
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, lua_upvalueindex(2));
    lua_pushinteger(L, row->columnCount);
    for (char** texts : {row->values, row->names})
    {
        lua_createtable(L, row->columnCount, 0);
        for (int column = 0; column < row->columnCount; ++column)
        {
            if (texts[column] != nullptr)
            {
                lua_pushstring(L, texts[column]);
                lua_rawseti(L, -2, column + 1);
            }
        }
    }
    const ScriptCallNesting nesting;
    lua_call(L, 4, 1);
    return 1;
}

// The callback aborts the statements by returning anything but nothing, nil, false or 0. A
// failed callback leaves its error value on the stack and aborts.
int onExecRow(void* data, int columnCount, char** values, char** names)
{
    auto* context = static_cast<ExecContext*>(data);
    lua_State* L = context->state;
    if (!lua_checkstack(L, 2))
    {
        context->hasFailed = true;
        return 1;
    }
    ExecRow row = {columnCount, values, names};
    lua_pushvalue(L, context->runnerIndex);
    lua_pushlightuserdata(L, &row);
    if (lua_pcall(L, 1, 1, 0) != 0)
    {
        context->hasFailed = true;
        return 1;
    }
    const bool isContinuing = lua_isnil(L, -1) || (lua_isboolean(L, -1) && !lua_toboolean(L, -1)) ||
                              (lua_type(L, -1) == LUA_TNUMBER && lua_tonumber(L, -1) == 0);
    lua_pop(L, 1);
    return isContinuing ? 0 : 1;
}

// db:exec(sql[, callback[, udata]]) returns the result code; a failing callback's error is
// raised once SQLite has stopped.
int exec(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const char* sql = args.text(2);
    const bool hasCallback = !args.isMissing(3);
    if (hasCallback)
    {
        args.expectFunction(3);
    }
    if (handle->hookDepth > 0)
    {
        lua_pushinteger(L, SQLITE_MISUSE);
        return 1;
    }
    Sqlite3CallScope scope(L, handle);
    if (!hasCallback)
    {
        lua_pushinteger(L, sqlite3_exec(handle->connection, sql, nullptr, nullptr, nullptr));
        return 1;
    }
    lua_settop(L, 4);
    lua_pushcclosure(L, guarded<runExecCallback>, 2);
    ExecContext context = {L, lua_gettop(L), false};
    const int result = sqlite3_exec(handle->connection, sql, onExecRow, &context, nullptr);
    if (context.hasFailed)
    {
        if (lua_gettop(L) == context.runnerIndex)
        {
            return luaL_error(L, "sqlite3: exec callback: stack overflow");
        }
        return lua_error(L);
    }
    lua_pushinteger(L, result);
    return 1;
}

// Prepares the SQL at index 2 on the database at index 1 into a new statement object pushed
// at index 3. Returns the result code; the object holds no statement unless it is SQLITE_OK.
int prepareStatement(const Sqlite3Args& args, Sqlite3Database* handle, const char** tail)
{
    lua_State* L = args.state();
    size_t length = 0;
    const char* sql = args.text(2, length);
    if (length >= INT_MAX)
    {
        args.failWith(2, "SQL text too long");
    }
    lua_settop(L, 2);
    Sqlite3Statement* statement = newSqlite3Statement(L, 1);
    if (handle->hookDepth > 0)
    {
        finalizeSqlite3Statement(L, statement);
        return SQLITE_MISUSE;
    }
    int result = SQLITE_OK;
    {
        // Preparing reads the schema, for which the busy handler may run.
        Sqlite3CallScope scope(L, handle);
        // The length counts the terminating zero that every Lua string has.
        result = sqlite3_prepare_v2(handle->connection, sql, static_cast<int>(length) + 1,
                                    &statement->statement, tail);
    }
    if (result == SQLITE_OK && statement->statement == nullptr)
    {
        result = SQLITE_MISUSE;
    }
    if (result != SQLITE_OK)
    {
        finalizeSqlite3Statement(L, statement);
    }
    return result;
}

const char* prepareErrorMessage(Sqlite3Database* handle, int result)
{
    if (handle->hookDepth > 0)
    {
        return "cannot prepare a statement inside a hook of its database";
    }
    return result == SQLITE_MISUSE && sqlite3_errcode(handle->connection) == SQLITE_OK
               ? "no SQL statement in the text"
               : sqlite3_errmsg(handle->connection);
}

// db:prepare(sql) returns the statement and the SQL text after its first statement, or nil,
// the result code and the message.
int prepare(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const char* tail = nullptr;
    const int result = prepareStatement(args, handle, &tail);
    if (result != SQLITE_OK)
    {
        lua_pushnil(L);
        lua_pushinteger(L, result);
        lua_pushstring(L, prepareErrorMessage(handle, result));
        return 3;
    }
    lua_pushstring(L, tail != nullptr ? tail : "");
    return 2;
}

// db:rows(sql), db:nrows(sql) and db:urows(sql): an iterator over the rows of one statement,
// finalized at the end; SQL that does not prepare raises its message.
int iterateSql(lua_State* L, Sqlite3RowForm form)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const char* tail = nullptr;
    const int result = prepareStatement(args, handle, &tail);
    if (result != SQLITE_OK)
    {
        return luaL_error(L, "sqlite3: %s", prepareErrorMessage(handle, result));
    }
    static_cast<Sqlite3Statement*>(lua_touserdata(L, 3))->isTemporary = true;
    pushSqlite3RowIterator(L, 3, form, true);
    return 1;
}

int rows(lua_State* L)
{
    return iterateSql(L, Sqlite3RowForm::kArray);
}

int namedRows(lua_State* L)
{
    return iterateSql(L, Sqlite3RowForm::kNamed);
}

int unpackedRows(lua_State* L)
{
    return iterateSql(L, Sqlite3RowForm::kUnpacked);
}

// Closes the connection of the database object at the index: takes its hooks off, finalizes
// its statements, including those dropped inside a hook, and releases its script callbacks.
// Returns SQLITE_BUSY without closing while a call into SQLite or a backup uses it. When
// collecting, nothing can use the connection any more: SQLite frees it once its backups end.
int closeDatabase(lua_State* L, int index, bool isCollecting)
{
    auto* handle = static_cast<Sqlite3Database*>(lua_touserdata(L, index));
    if (handle->connection == nullptr)
    {
        return SQLITE_OK;
    }
    if (!isCollecting && (handle->activeCalls > 0 || handle->backupCount > 0))
    {
        return SQLITE_BUSY;
    }
    removeSqlite3Hooks(handle->connection);
    while (handle->firstStatement != nullptr)
    {
        dropSqlite3Statement(L, handle->firstStatement);
    }
    {
        Sqlite3CallScope scope(L, handle);
        while (sqlite3_stmt* orphan = sqlite3_next_stmt(handle->connection, nullptr))
        {
            sqlite3_finalize(orphan);
        }
    }
    sqlite3* connection = handle->connection;
    const int result = isCollecting ? sqlite3_close_v2(connection) : sqlite3_close(connection);
    if (result != SQLITE_OK && !isCollecting)
    {
        return result;
    }
    handle->connection = nullptr;
    forgetSqlite3Connection(L, connection);
    lua_newtable(L);
    lua_setfenv(L, index);
    return SQLITE_OK;
}

// db:close() returns the result code.
int close(lua_State* L)
{
    Sqlite3Args(L).database(1);
    lua_pushinteger(L, closeDatabase(L, 1, false));
    return 1;
}

// db:close_vm([temponly]) finalizes the database's statements, or only those made by its
// row iterators; statements running now are left alone.
int closeStatements(lua_State* L)
{
    Sqlite3Database* handle = Sqlite3Args(L).openDatabase(1);
    const bool isTemporaryOnly = lua_toboolean(L, 2) != 0;
    if (handle->hookDepth > 0)
    {
        return 0;
    }
    // The walk starts over after each finalize: a script function that finalizing runs may
    // change the list, and collect the statement that would have been next.
    bool hasFinalized = true;
    while (hasFinalized)
    {
        hasFinalized = false;
        for (Sqlite3Statement* statement = handle->firstStatement; statement != nullptr;
             statement = statement->next)
        {
            if ((!isTemporaryOnly || statement->isTemporary) && !statement->isRunning)
            {
                finalizeSqlite3Statement(L, statement);
                hasFinalized = true;
                break;
            }
        }
    }
    return 0;
}

int isOpen(lua_State* L)
{
    lua_pushboolean(L, Sqlite3Args(L).database(1)->connection != nullptr);
    return 1;
}

int errorCode(lua_State* L)
{
    lua_pushinteger(L, sqlite3_errcode(Sqlite3Args(L).openDatabase(1)->connection));
    return 1;
}

int errorMessage(lua_State* L)
{
    lua_pushstring(L, sqlite3_errmsg(Sqlite3Args(L).openDatabase(1)->connection));
    return 1;
}

int lastInsertRowId(lua_State* L)
{
    const sqlite3_int64 id = sqlite3_last_insert_rowid(Sqlite3Args(L).openDatabase(1)->connection);
    lua_pushnumber(L, static_cast<lua_Number>(id));
    return 1;
}

int changes(lua_State* L)
{
    lua_pushinteger(L, sqlite3_changes(Sqlite3Args(L).openDatabase(1)->connection));
    return 1;
}

int totalChanges(lua_State* L)
{
    lua_pushinteger(L, sqlite3_total_changes(Sqlite3Args(L).openDatabase(1)->connection));
    return 1;
}

int interrupt(lua_State* L)
{
    sqlite3_interrupt(Sqlite3Args(L).openDatabase(1)->connection);
    return 0;
}

int collect(lua_State* L)
{
    Sqlite3Args(L, "__gc").database(1);
    closeDatabase(L, 1, true);
    return 0;
}

// db:get_ptr() gives the connection as a light userdata, which sqlite3.open_ptr turns back
// into this database object while it stays open.
int getPointer(lua_State* L)
{
    lua_pushlightuserdata(L, Sqlite3Args(L).openDatabase(1)->connection);
    return 1;
}

// db:db_filename(name) gives the file of the attached database ("main", "temp" or an attached
// name): empty for an in-memory one, nil for an unknown name.
int databaseFileName(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3* connection = args.openDatabase(1)->connection;
    const char* fileName = sqlite3_db_filename(connection, args.text(2));
    if (fileName == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushstring(L, fileName);
    }
    return 1;
}

// db:load_extension([name[, entry]]): scripts never load native code. Without a name the
// call only keeps loading disabled and returns true; with one it returns false and why.
int loadExtension(lua_State* L)
{
    const Sqlite3Args args(L);
    args.openDatabase(1);
    if (args.isMissing(2))
    {
        lua_pushboolean(L, 1);
        return 1;
    }
    args.text(2);
    lua_pushboolean(L, 0);
    lua_pushliteral(L, "sqlite3: loading extensions is disabled");
    return 2;
}

int toString(lua_State* L)
{
    Sqlite3Database* handle = Sqlite3Args(L, "__tostring").database(1);
    if (handle->connection == nullptr)
    {
        lua_pushfstring(L, "sqlite3 database (closed)");
    }
    else
    {
        lua_pushfstring(L, "sqlite3 database (%p)", static_cast<void*>(handle));
    }
    return 1;
}

const ScriptFunction kDatabaseMethods[] = {
    {"changes", changes},
    {"close", close},
    {"close_vm", closeStatements},
    {"db_filename", databaseFileName},
    {"errcode", errorCode},
    {"error_code", errorCode},
    {"errmsg", errorMessage},
    {"error_message", errorMessage},
    {"exec", exec},
    {"execute", exec},
    {"get_ptr", getPointer},
    {"interrupt", interrupt},
    {"isopen", isOpen},
    {"last_insert_rowid", lastInsertRowId},
    {"load_extension", loadExtension},
    {"nrows", namedRows},
    {"prepare", prepare},
    {"rows", rows},
    {"total_changes", totalChanges},
    {"urows", unpackedRows},
};

const ScriptFunction kDatabaseMetamethods[] = {
    {"__gc", collect},
    {"__tostring", toString},
};

} // namespace

void registerSqlite3DatabaseType(lua_State* L)
{
    registerMetatableClass(L, {kSqlite3DatabaseType, MetatableKind::kValue, kDatabaseMethods,
                               FunctionNaming::kNamed, nullptr, nullptr, kDatabaseMetamethods});
}

} // namespace engine2d

// Hooks and handlers that SQLite calls on a connection's events. Each keeps its script
// function and user value in the database object's callback table under the method's name;
// SQLite holds the database userdata as its argument. They run as hooks: SQLite forbids them
// to change the connection, and a failing one is logged and then acts as described beside it.
#include "scripting/lua/lua_extensions/sqlite3_hooks_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_callbacks.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>
#include <cstring>

namespace engine2d
{

namespace
{

constexpr const char* kCommitHook = "commit_hook";
constexpr const char* kRollbackHook = "rollback_hook";
constexpr const char* kUpdateHook = "update_hook";
constexpr const char* kProgressHandler = "progress_handler";
constexpr const char* kBusyHandler = "busy_handler";
constexpr const char* kTrace = "trace";

// Slots of a hook's entry in the callback table.
constexpr int kEntryFunction = 1;
constexpr int kEntryUserData = 2;

// One call of a hook: the arguments it passes after the user value, and whether the script
// function returned a true value.
struct HookCall
{
    Sqlite3Database* database;
    const char* name;
    int number;
    const char* firstText;
    const char* secondText;
    sqlite3_int64 rowId;
    bool hasReturnedTrue;
};

// Pushes the hook's function and user value; false when the hook was taken off meanwhile.
bool pushHook(lua_State* L, const HookCall* call)
{
    pushSqlite3Callbacks(L, call->database);
    lua_getfield(L, -1, call->name);
    if (!lua_istable(L, -1))
    {
        return false;
    }
    lua_rawgeti(L, -1, kEntryFunction);
    lua_rawgeti(L, -2, kEntryUserData);
    return true;
}

void callHook(lua_State* L, HookCall* call, int argumentCount)
{
    lua_call(L, 1 + argumentCount, 1);
    call->hasReturnedTrue = lua_toboolean(L, -1) != 0;
}

// func(udata): commit and rollback hooks, progress handler.
int runHookWithoutArguments(lua_State* L)
{
    auto* call = static_cast<HookCall*>(lua_touserdata(L, 1));
    if (pushHook(L, call))
    {
        callHook(L, call, 0);
    }
    return 0;
}

// func(udata, tries)
int runBusyHandler(lua_State* L)
{
    auto* call = static_cast<HookCall*>(lua_touserdata(L, 1));
    if (pushHook(L, call))
    {
        lua_pushinteger(L, call->number);
        callHook(L, call, 1);
    }
    return 0;
}

// func(udata, operation, database name, table name, rowid)
int runUpdateHook(lua_State* L)
{
    auto* call = static_cast<HookCall*>(lua_touserdata(L, 1));
    if (pushHook(L, call))
    {
        lua_pushinteger(L, call->number);
        lua_pushstring(L, call->firstText);
        lua_pushstring(L, call->secondText);
        lua_pushnumber(L, static_cast<lua_Number>(call->rowId));
        callHook(L, call, 4);
    }
    return 0;
}

// func(udata, sql)
int runTrace(lua_State* L)
{
    auto* call = static_cast<HookCall*>(lua_touserdata(L, 1));
    if (pushHook(L, call))
    {
        lua_pushstring(L, call->firstText);
        callHook(L, call, 1);
    }
    return 0;
}

// Whether the hook returned true; a failed hook gives resultOnFailure, one that could not run
// gives false.
bool runHook(HookCall& call, int (*body)(lua_State*), bool resultOnFailure)
{
    switch (callSqlite3Script(call.database, Sqlite3CallbackKind::kHook, call.name, body, &call,
                              nullptr))
    {
    case Sqlite3CallbackResult::kDone:
        return call.hasReturnedTrue;
    case Sqlite3CallbackResult::kFailed:
        return resultOnFailure;
    case Sqlite3CallbackResult::kNotRun:
        break;
    }
    return false;
}

HookCall makeHookCall(void* database, const char* name)
{
    return {static_cast<Sqlite3Database*>(database), name, 0, nullptr, nullptr, 0, false};
}

// A true result turns the commit into a rollback; so does a failure, since the hook could not
// approve the commit.
int onCommit(void* database)
{
    HookCall call = makeHookCall(database, kCommitHook);
    return runHook(call, runHookWithoutArguments, true) ? 1 : 0;
}

void onRollback(void* database)
{
    HookCall call = makeHookCall(database, kRollbackHook);
    runHook(call, runHookWithoutArguments, false);
}

void onUpdate(void* database, int operation, const char* databaseName, const char* tableName,
              sqlite3_int64 rowId)
{
    HookCall call = makeHookCall(database, kUpdateHook);
    call.number = operation;
    call.firstText = databaseName;
    call.secondText = tableName;
    call.rowId = rowId;
    runHook(call, runUpdateHook, false);
}

// A true result interrupts the statement; so does a failure.
int onProgress(void* database)
{
    HookCall call = makeHookCall(database, kProgressHandler);
    return runHook(call, runHookWithoutArguments, true) ? 1 : 0;
}

// A true result retries; a failure gives up, and the statement returns SQLITE_BUSY.
int onBusy(void* database, int tries)
{
    HookCall call = makeHookCall(database, kBusyHandler);
    call.number = tries;
    return runHook(call, runBusyHandler, false) ? 1 : 0;
}

// Statements reach the script with their bound values in place; trigger programs as the
// "-- trigger" comment SQLite gives.
int onTrace(unsigned type, void* database, void* statement, void* text)
{
    if (type != SQLITE_TRACE_STMT)
    {
        return 0;
    }
    const char* sql = static_cast<const char*>(text);
    char* expanded = std::strncmp(sql, "--", 2) == 0
                         ? nullptr
                         : sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    HookCall call = makeHookCall(database, kTrace);
    call.firstText = expanded != nullptr ? expanded : sql;
    runHook(call, runTrace, false);
    sqlite3_free(expanded);
    return 0;
}

// Stores {func, udata} from the arguments at functionIndex under the name in the callback
// table, or removes the entry when func is nil. Returns whether a function is now set.
bool storeHook(const Sqlite3Args& args, const char* name, int functionIndex)
{
    lua_State* L = args.state();
    const bool isSetting = !args.isMissing(functionIndex);
    if (isSetting)
    {
        args.expectFunction(functionIndex);
    }
    lua_getfenv(L, 1);
    if (isSetting)
    {
        lua_createtable(L, 2, 0);
        lua_pushvalue(L, functionIndex);
        lua_rawseti(L, -2, kEntryFunction);
        lua_pushvalue(L, functionIndex + 1);
        lua_rawseti(L, -2, kEntryUserData);
    }
    else
    {
        lua_pushnil(L);
    }
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
    return isSetting;
}

// Stores or removes the hook named by the method, then installs its callback in SQLite or
// takes it off.
template <typename Result, typename Callback>
int installHook(lua_State* L, const char* name, Result (*install)(sqlite3*, Callback, void*),
                Callback callback)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const bool isSet = storeHook(args, name, 2);
    install(handle->connection, isSet ? callback : nullptr, handle);
    return 0;
}

// db:commit_hook(func[, udata]): func(udata) runs before each commit; a true result turns
// the commit into a rollback. Without func the hook is removed; likewise below.
int commitHook(lua_State* L)
{
    return installHook(L, kCommitHook, sqlite3_commit_hook, onCommit);
}

// db:rollback_hook(func[, udata]): func(udata) runs on each rollback.
int rollbackHook(lua_State* L)
{
    return installHook(L, kRollbackHook, sqlite3_rollback_hook, onRollback);
}

// db:update_hook(func[, udata]): func(udata, op, dbname, tablename, rowid) runs for each row
// inserted, updated or deleted; op is sqlite3.INSERT, sqlite3.UPDATE or sqlite3.DELETE.
int updateHook(lua_State* L)
{
    return installHook(L, kUpdateHook, sqlite3_update_hook, onUpdate);
}

// db:progress_handler(n, func[, udata]): func(udata) runs about every n virtual machine
// instructions; a true result interrupts the statement.
int progressHandler(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const lua_Integer instructions = args.optInteger(2, 0);
    const bool isSet = storeHook(args, kProgressHandler, 3);
    const int clamped = instructions > INT_MAX ? INT_MAX : static_cast<int>(instructions);
    sqlite3_progress_handler(handle->connection, isSet ? clamped : 0, isSet ? onProgress : nullptr,
                             handle);
    return 0;
}

// db:busy_handler(func[, udata]): func(udata, tries) runs while another connection holds a
// lock this one needs; a true result waits and tries again. It replaces a busy timeout.
int busyHandler(lua_State* L)
{
    return installHook(L, kBusyHandler, sqlite3_busy_handler, onBusy);
}

// db:busy_timeout(ms) waits up to ms milliseconds for locks, in place of a busy handler;
// returns the result code.
int busyTimeout(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const lua_Integer milliseconds = args.integer(2);
    const int clamped = milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
    lua_settop(L, 1);
    storeHook(args, kBusyHandler, 2);
    lua_pushinteger(L, sqlite3_busy_timeout(handle->connection, clamped));
    return 1;
}

// db:trace(func[, udata]): func(udata, sql) runs as each statement starts.
int trace(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const bool isSet = storeHook(args, kTrace, 2);
    sqlite3_trace_v2(handle->connection, isSet ? SQLITE_TRACE_STMT : 0, isSet ? onTrace : nullptr,
                     handle);
    return 0;
}

const ScriptFunction kHookMethods[] = {
    {"busy_handler", busyHandler},
    {"busy_timeout", busyTimeout},
    {"commit_hook", commitHook},
    {"progress_handler", progressHandler},
    {"rollback_hook", rollbackHook},
    {"trace", trace},
    {"update_hook", updateHook},
};

} // namespace

void registerSqlite3HookMethods(lua_State* L)
{
    addMetatableClassMethods(L, kSqlite3DatabaseType, kHookMethods, FunctionNaming::kNamed);
}

void removeSqlite3Hooks(sqlite3* connection)
{
    sqlite3_commit_hook(connection, nullptr, nullptr);
    sqlite3_rollback_hook(connection, nullptr, nullptr);
    sqlite3_update_hook(connection, nullptr, nullptr);
    sqlite3_progress_handler(connection, 0, nullptr, nullptr);
    sqlite3_busy_handler(connection, nullptr, nullptr);
    sqlite3_trace_v2(connection, 0, nullptr, nullptr);
}

} // namespace engine2d

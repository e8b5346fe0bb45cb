// Online backups between two database objects. A backup keeps both objects alive, and each
// connection refuses to close while a backup of it is unfinished.
#include "scripting/lua/lua_extensions/sqlite3_backup_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>

namespace engine2d
{

namespace
{

constexpr const char* kBackupType = "sqlite3 backup";

// A backup object's userdata; backup is null once it is finished.
struct Sqlite3Backup
{
    sqlite3_backup* backup;
    Sqlite3Database* target;
    Sqlite3Database* source;
    // Inside its own step or finish, where the handlers they run must not reach it.
    bool isRunning;
};

// The backup object that is the self.
Sqlite3Backup* backupSelf(const Sqlite3Args& args)
{
    return args.value<Sqlite3Backup>(1, kBackupType);
}

Sqlite3Backup* unfinishedBackupSelf(const Sqlite3Args& args)
{
    Sqlite3Backup* handle = backupSelf(args);
    if (handle->backup == nullptr)
    {
        args.failWith(1, "attempt to use a finished sqlite3 backup");
    }
    return handle;
}

// Busy handlers of both connections may run inside step and finish, which must not start
// while either connection is inside a hook.
bool isBackupBusy(const Sqlite3Backup* handle)
{
    return handle->isRunning || handle->target->hookDepth > 0 || handle->source->hookDepth > 0;
}

int finishBackup(lua_State* L, Sqlite3Backup* handle)
{
    if (handle->backup == nullptr)
    {
        return SQLITE_OK;
    }
    if (isBackupBusy(handle))
    {
        return SQLITE_MISUSE;
    }
    int result = SQLITE_OK;
    {
        Sqlite3CallScope targetScope(L, handle->target);
        Sqlite3CallScope sourceScope(L, handle->source);
        handle->isRunning = true;
        result = sqlite3_backup_finish(handle->backup);
        handle->isRunning = false;
    }
    handle->backup = nullptr;
    --handle->target->backupCount;
    --handle->source->backupCount;
    return result;
}

// bk:step([pages]) copies up to pages pages, all when negative or missing; returns
// sqlite3.OK while pages remain, sqlite3.DONE at the end, or an error code.
int step(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Backup* handle = unfinishedBackupSelf(args);
    const lua_Integer pages = args.optInteger(2, -1);
    if (isBackupBusy(handle))
    {
        lua_pushinteger(L, SQLITE_MISUSE);
        return 1;
    }
    int result = SQLITE_OK;
    {
        Sqlite3CallScope targetScope(L, handle->target);
        Sqlite3CallScope sourceScope(L, handle->source);
        handle->isRunning = true;
        result = sqlite3_backup_step(handle->backup, pages > INT_MAX ? INT_MAX
                                                     : pages < 0     ? -1
                                                                     : static_cast<int>(pages));
        handle->isRunning = false;
    }
    lua_pushinteger(L, result);
    return 1;
}

int remaining(lua_State* L)
{
    lua_pushinteger(L, sqlite3_backup_remaining(unfinishedBackupSelf(Sqlite3Args(L))->backup));
    return 1;
}

int pageCount(lua_State* L)
{
    lua_pushinteger(L, sqlite3_backup_pagecount(unfinishedBackupSelf(Sqlite3Args(L))->backup));
    return 1;
}

// bk:finish() ends the backup and returns the result code of the whole backup; again, it
// returns sqlite3.OK.
int finish(lua_State* L)
{
    lua_pushinteger(L, finishBackup(L, backupSelf(Sqlite3Args(L))));
    return 1;
}

int collect(lua_State* L)
{
    finishBackup(L, backupSelf(Sqlite3Args(L, "__gc")));
    return 0;
}

int toString(lua_State* L)
{
    Sqlite3Backup* handle = backupSelf(Sqlite3Args(L, "__tostring"));
    if (handle->backup == nullptr)
    {
        lua_pushliteral(L, "sqlite3 backup (finished)");
    }
    else
    {
        lua_pushfstring(L, "sqlite3 backup (%p)", static_cast<void*>(handle));
    }
    return 1;
}

const ScriptFunction kBackupMethods[] = {
    {"finish", finish},
    {"pagecount", pageCount},
    {"remaining", remaining},
    {"step", step},
};

const ScriptFunction kBackupMetamethods[] = {
    {"__gc", collect},
    {"__tostring", toString},
};

} // namespace

void registerSqlite3BackupType(lua_State* L)
{
    registerMetatableClass(L, {kBackupType, MetatableKind::kValue, kBackupMethods,
                               FunctionNaming::kNamed, nullptr, nullptr, kBackupMetamethods});
}

int initSqlite3Backup(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* target = args.openDatabase(1);
    const char* targetName = args.text(2);
    Sqlite3Database* source = args.openDatabase(3);
    const char* sourceName = args.text(4);
    lua_settop(L, 4);
    if (target->hookDepth > 0 || source->hookDepth > 0)
    {
        lua_pushnil(L);
        lua_pushinteger(L, SQLITE_MISUSE);
        lua_pushliteral(L, "sqlite3: backup_init inside a hook of its database");
        return 3;
    }
    Sqlite3Backup* handle =
        pushValue(L, Sqlite3Backup{nullptr, target, source, false}, kBackupType);
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, 1);
    lua_pushvalue(L, 3);
    lua_rawseti(L, -2, 2);
    lua_setfenv(L, -2);
    handle->backup =
        sqlite3_backup_init(target->connection, targetName, source->connection, sourceName);
    if (handle->backup == nullptr)
    {
        // SQLite leaves the reason in the target connection.
        lua_pushnil(L);
        lua_pushinteger(L, sqlite3_errcode(target->connection));
        lua_pushstring(L, sqlite3_errmsg(target->connection));
        return 3;
    }
    ++target->backupCount;
    ++source->backupCount;
    return 1;
}

} // namespace engine2d

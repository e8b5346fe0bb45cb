// The sqlite3 module: opening databases, online backups, the versions, the temporary folder
// and the constants.
#include "scripting/lua/lua_extensions/sqlite3_lua.h"

#include "core/file_utils/SGFileUtils.h"
#include "scripting/lua/kit/script_functions.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_backup_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_callbacks.h"
#include "scripting/lua/lua_extensions/sqlite3_database_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_functions_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_extensions/sqlite3_hooks_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_statement_lua.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <string>

namespace engine2d
{

namespace
{

// The version of the script interface this module gives, for scripts that check it.
constexpr const char* kInterfaceVersion = "0.9.5";

// Flags open accepts beside the access mode.
constexpr int kExtraOpenFlags = SQLITE_OPEN_URI | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX |
                                SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_SHAREDCACHE |
                                SQLITE_OPEN_PRIVATECACHE;

const ScriptConstant kConstants[] = {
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
    // Operations, as the update hook reports them.
    {"CREATE_INDEX", SQLITE_CREATE_INDEX},
    {"CREATE_TABLE", SQLITE_CREATE_TABLE},
    {"CREATE_TEMP_INDEX", SQLITE_CREATE_TEMP_INDEX},
    {"CREATE_TEMP_TABLE", SQLITE_CREATE_TEMP_TABLE},
    {"CREATE_TEMP_TRIGGER", SQLITE_CREATE_TEMP_TRIGGER},
    {"CREATE_TEMP_VIEW", SQLITE_CREATE_TEMP_VIEW},
    {"CREATE_TRIGGER", SQLITE_CREATE_TRIGGER},
    {"CREATE_VIEW", SQLITE_CREATE_VIEW},
    {"DELETE", SQLITE_DELETE},
    {"DROP_INDEX", SQLITE_DROP_INDEX},
    {"DROP_TABLE", SQLITE_DROP_TABLE},
    {"DROP_TEMP_INDEX", SQLITE_DROP_TEMP_INDEX},
    {"DROP_TEMP_TABLE", SQLITE_DROP_TEMP_TABLE},
    {"DROP_TEMP_TRIGGER", SQLITE_DROP_TEMP_TRIGGER},
    {"DROP_TEMP_VIEW", SQLITE_DROP_TEMP_VIEW},
    {"DROP_TRIGGER", SQLITE_DROP_TRIGGER},
    {"DROP_VIEW", SQLITE_DROP_VIEW},
    {"INSERT", SQLITE_INSERT},
    {"PRAGMA", SQLITE_PRAGMA},
    {"READ", SQLITE_READ},
    {"SELECT", SQLITE_SELECT},
    {"TRANSACTION", SQLITE_TRANSACTION},
    {"UPDATE", SQLITE_UPDATE},
    {"ATTACH", SQLITE_ATTACH},
    {"DETACH", SQLITE_DETACH},
    {"ALTER_TABLE", SQLITE_ALTER_TABLE},
    {"REINDEX", SQLITE_REINDEX},
    {"ANALYZE", SQLITE_ANALYZE},
    {"CREATE_VTABLE", SQLITE_CREATE_VTABLE},
    {"DROP_VTABLE", SQLITE_DROP_VTABLE},
    {"FUNCTION", SQLITE_FUNCTION},
    {"SAVEPOINT", SQLITE_SAVEPOINT},
    {"OPEN_READONLY", SQLITE_OPEN_READONLY},
    {"OPEN_READWRITE", SQLITE_OPEN_READWRITE},
    {"OPEN_CREATE", SQLITE_OPEN_CREATE},
    {"OPEN_URI", SQLITE_OPEN_URI},
    {"OPEN_MEMORY", SQLITE_OPEN_MEMORY},
    {"OPEN_NOMUTEX", SQLITE_OPEN_NOMUTEX},
    {"OPEN_FULLMUTEX", SQLITE_OPEN_FULLMUTEX},
    {"OPEN_SHAREDCACHE", SQLITE_OPEN_SHAREDCACHE},
    {"OPEN_PRIVATECACHE", SQLITE_OPEN_PRIVATECACHE},
};

// Opens the named database into a new database object; returns it, or nil, the result code
// and the message.
int openDatabase(lua_State* L, const char* fileName, int flags)
{
    Sqlite3Database* handle = newSqlite3Database(L);
    const int result = sqlite3_open_v2(fileName, &handle->connection, flags, nullptr);
    if (result == SQLITE_OK)
    {
        rememberSqlite3Connection(L, -1);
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

// Where the database named by a script lies: a relative file name in the writable folder. The
// names SQLite reads as no file of the folder stay as they are: ":memory:", the empty name of a
// temporary database, a "file:" URI (which names its own path) and any name opened with
// OPEN_MEMORY.
std::string databasePath(const char* fileName, lua_Integer flags)
{
    const std::string name = fileName;
    const bool isNoFile = name == ":memory:" || name.compare(0, 5, "file:") == 0 ||
                          (flags & SQLITE_OPEN_MEMORY) != 0;
    return isNoFile ? name : engine2d::SGFileUtils::sharedFileUtils()->writablePathFor(name);
}

// sqlite3.open(filename[, flags]): the access mode is OPEN_READONLY, OPEN_READWRITE or
// OPEN_READWRITE + OPEN_CREATE (the default), to which the other OPEN_ flags may be added;
// SQLite leaves other combinations undefined.
int open(lua_State* L)
{
    const Sqlite3Args args(L);
    const char* fileName = args.text(1);
    const int defaultFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const lua_Integer flags = args.optInteger(2, defaultFlags);
    const lua_Integer mode = flags & ~static_cast<lua_Integer>(kExtraOpenFlags);
    const bool hasBothMutexFlags = (flags & SQLITE_OPEN_NOMUTEX) && (flags & SQLITE_OPEN_FULLMUTEX);
    const bool hasBothCacheFlags =
        (flags & SQLITE_OPEN_SHAREDCACHE) && (flags & SQLITE_OPEN_PRIVATECACHE);
    const bool hasAccessMode =
        mode == SQLITE_OPEN_READONLY || mode == SQLITE_OPEN_READWRITE || mode == defaultFlags;
    if (!hasAccessMode || hasBothMutexFlags || hasBothCacheFlags)
    {
        args.failWith(2, "flags must be OPEN_READONLY, OPEN_READWRITE or both OPEN_READWRITE "
                         "and OPEN_CREATE, with other OPEN_ flags that do not contradict each "
                         "other");
    }
    return openDatabase(L, databasePath(fileName, flags).c_str(), static_cast<int>(flags));
}

int openMemory(lua_State* L)
{
    return openDatabase(L, ":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// sqlite3.open_ptr(pointer) gives back the database object whose get_ptr() gave the pointer,
// while it is open; any other value is an argument error. Connections are never shared
// between two objects, so that closing one cannot leave the other on a freed connection.
int openPointer(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TLIGHTUSERDATA || !pushSqlite3DatabaseOf(L, lua_touserdata(L, 1)))
    {
        Sqlite3Args(L).failWith(1, "not the pointer of an open sqlite3 database");
    }
    return 1;
}

int version(lua_State* L)
{
    lua_pushstring(L, sqlite3_libversion());
    return 1;
}

int interfaceVersion(lua_State* L)
{
    lua_pushstring(L, kInterfaceVersion);
    return 1;
}

// sqlite3.temp_directory([folder]) gives the folder SQLite keeps temporary files in, nil for
// its default. Given a folder (a relative one lies in the writable folder) or nil, it sets
// that and gives the one before.
int tempDirectory(lua_State* L)
{
    const bool isSetting = lua_gettop(L) > 0;
    size_t length = 0;
    const char* folder = isSetting ? Sqlite3Args(L).optText(1, length, nullptr) : nullptr;
    char* previous = sqlite3_temp_directory;
    if (previous == nullptr)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_pushstring(L, previous);
    }
    if (!isSetting)
    {
        return 1;
    }
    char* copy = nullptr;
    if (folder != nullptr)
    {
        // SQLite may free the value itself, so it must come from its allocator.
        copy = sqlite3_mprintf(
            "%s", engine2d::SGFileUtils::sharedFileUtils()->writablePathFor(folder).c_str());
        if (copy == nullptr)
        {
            return luaL_error(L, "sqlite3: out of memory");
        }
    }
    sqlite3_temp_directory = copy;
    sqlite3_free(previous);
    return 1;
}

int complete(lua_State* L)
{
    lua_pushboolean(L, sqlite3_complete(Sqlite3Args(L).text(1)));
    return 1;
}

const ScriptFunction kModuleFunctions[] = {
    {"backup_init", initSqlite3Backup},
    {"complete", complete},
    {"lversion", interfaceVersion},
    {"open", open},
    {"open_memory", openMemory},
    {"open_ptr", openPointer},
    {"temp_directory", tempDirectory},
    {"version", version},
};

} // namespace

int openSqlite3Module(lua_State* L)
{
    createSqlite3ConnectionTable(L);
    registerSqlite3DatabaseType(L);
    registerSqlite3FunctionMethods(L);
    registerSqlite3HookMethods(L);
    registerSqlite3StatementType(L);
    registerSqlite3BackupType(L);
    registerLibrary(L, "sqlite3", kModuleFunctions, FunctionNaming::kNamed);
    for (const ScriptConstant& constant : kConstants)
    {
        lua_pushnumber(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    return 1;
}

} // namespace engine2d

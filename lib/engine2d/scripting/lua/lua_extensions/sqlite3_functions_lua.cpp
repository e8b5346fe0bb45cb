// Script functions, aggregates and collations registered with SQLite. Their Lua functions
// live in the database object's callback table under a key made from the name, so that a new
// registration under the same name replaces the old one there as it does in SQLite.
#include "scripting/lua/lua_extensions/sqlite3_functions_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_callbacks.h"
#include "scripting/lua/lua_extensions/sqlite3_context_lua.h"
#include "scripting/lua/lua_extensions/sqlite3_handles.h"
#include "scripting/lua/lua_extensions/sqlite3_values.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>

namespace engine2d
{

namespace
{

// Slots of a function's entry in the callback table.
constexpr int kEntryStep = 1;
constexpr int kEntryFinal = 2;
constexpr int kEntryUserData = 3;

// The callback-table field keeping the context objects of the aggregate groups in progress,
// keyed by the group's SQLite aggregate memory.
constexpr const char* kAggregateGroups = "aggregate groups";

// An aggregate group's memory inside SQLite, zeroed by SQLite when the group starts.
struct AggregateGroup
{
    bool hasContextObject;
    bool hasFailed;
};

// One call of a script function from SQLite.
struct FunctionCall
{
    Sqlite3CallbackSlot* slot;
    sqlite3_context* context;
    int argumentCount;
    sqlite3_value** arguments;
    // The aggregate group's memory, null for a scalar function or a group without rows.
    AggregateGroup* group;
    // The context object handed to the script, whose SQLite context ends with the call.
    Sqlite3Context* contextObject;
};

struct CollationCall
{
    Sqlite3CallbackSlot* slot;
    const char* left;
    int leftLength;
    const char* right;
    int rightLength;
    int order;
};

// Pushes the key "<kind> <name>" with the name in ASCII lower case, as SQLite matches names,
// followed by "/<argument count>" for functions.
const char* pushCallbackKey(lua_State* L, const char* kind, const char* name, int argumentCount,
                            size_t* length)
{
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    luaL_addstring(&buffer, kind);
    luaL_addchar(&buffer, ' ');
    for (const char* c = name; *c != '\0'; ++c)
    {
        luaL_addchar(&buffer, *c >= 'A' && *c <= 'Z' ? static_cast<char>(*c - 'A' + 'a') : *c);
    }
    if (argumentCount != INT_MIN)
    {
        lua_pushfstring(L, "/%d", argumentCount);
        luaL_addvalue(&buffer);
    }
    luaL_pushresult(&buffer);
    return lua_tolstring(L, -1, length);
}

// Pushes the slot's entry from the callback table, or raises an error when it is gone.
void pushCallbackEntry(lua_State* L, const Sqlite3CallbackSlot* slot)
{
    pushSqlite3Callbacks(L, slot->database);
    lua_getfield(L, -1, slot->key);
    if (!lua_istable(L, -1))
    {
        luaL_error(L, "sqlite3: %s is no longer defined", slot->key);
    }
    lua_remove(L, -2);
}

// Pushes a new context object for the call, with the user value of the entry at the index.
void pushNewContext(lua_State* L, FunctionCall* call, int entry)
{
    lua_rawgeti(L, entry, kEntryUserData);
    call->contextObject = newSqlite3Context(L, call->context, -1);
    lua_remove(L, -2);
}

// Pushes the call's arguments after whatever the caller pushed; returns their number.
int pushArguments(lua_State* L, const FunctionCall* call)
{
    luaL_checkstack(L, call->argumentCount, "too many arguments to a sqlite3 function");
    for (int argument = 0; argument < call->argumentCount; ++argument)
    {
        pushSqlite3Value(L, call->arguments[argument]);
    }
    return call->argumentCount;
}

int runScalarFunction(lua_State* L)
{
    auto* call = static_cast<FunctionCall*>(lua_touserdata(L, 1));
    pushCallbackEntry(L, call->slot);
    lua_rawgeti(L, -1, kEntryStep);
    pushNewContext(L, call, -2);
    lua_call(L, 1 + pushArguments(L, call), 0);
    return 0;
}

// Pushes the context object of the call's group from the groups table at the index and makes
// it current.
void pushGroupContext(lua_State* L, FunctionCall* call, int groups)
{
    lua_pushlightuserdata(L, call->group);
    lua_rawget(L, groups);
    call->contextObject = toSqlite3Context(L, -1);
    if (call->contextObject == nullptr)
    {
        luaL_error(L, "sqlite3: the group of %s is lost", call->slot->key);
    }
    call->contextObject->context = call->context;
}

// Pushes the aggregate groups table of the callback table at the index, creating it.
void pushAggregateGroups(lua_State* L, int callbacksIndex)
{
    lua_getfield(L, callbacksIndex, kAggregateGroups);
    if (!lua_istable(L, -1))
    {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfield(L, callbacksIndex, kAggregateGroups);
    }
}

int runAggregateStep(lua_State* L)
{
    auto* call = static_cast<FunctionCall*>(lua_touserdata(L, 1));
    pushSqlite3Callbacks(L, call->slot->database);
    const int callbacks = lua_gettop(L);
    pushCallbackEntry(L, call->slot);
    const int entry = lua_gettop(L);
    pushAggregateGroups(L, callbacks);
    const int groups = lua_gettop(L);
    if (call->group->hasContextObject)
    {
        pushGroupContext(L, call, groups);
    }
    else
    {
        pushNewContext(L, call, entry);
        lua_pushlightuserdata(L, call->group);
        lua_pushvalue(L, -2);
        lua_rawset(L, groups);
        call->group->hasContextObject = true;
    }
    ++call->contextObject->stepCount;
    lua_rawgeti(L, entry, kEntryStep);
    lua_insert(L, -2);
    lua_call(L, 1 + pushArguments(L, call), 0);
    return 0;
}

// Calls the final function with the group's context object, which leaves the groups table
// first so that it goes even when the call fails. A group whose step failed only goes.
int runAggregateFinal(lua_State* L)
{
    auto* call = static_cast<FunctionCall*>(lua_touserdata(L, 1));
    pushSqlite3Callbacks(L, call->slot->database);
    const int callbacks = lua_gettop(L);
    pushCallbackEntry(L, call->slot);
    const int entry = lua_gettop(L);
    lua_rawgeti(L, entry, kEntryFinal);
    if (call->group != nullptr && call->group->hasContextObject)
    {
        pushAggregateGroups(L, callbacks);
        const int groups = lua_gettop(L);
        call->group->hasContextObject = false;
        pushGroupContext(L, call, groups);
        lua_pushlightuserdata(L, call->group);
        lua_pushnil(L);
        lua_rawset(L, groups);
        lua_remove(L, groups);
    }
    else
    {
        // No row reached the group: the final function still gives its result.
        pushNewContext(L, call, entry);
    }
    if (call->group != nullptr && call->group->hasFailed)
    {
        return 0;
    }
    lua_call(L, 1, 0);
    return 0;
}

void runFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments,
                 AggregateGroup* group, int (*body)(lua_State*))
{
    auto* slot = static_cast<Sqlite3CallbackSlot*>(sqlite3_user_data(context));
    FunctionCall call = {slot, context, argumentCount, arguments, group, nullptr};
    const Sqlite3CallbackResult result = callSqlite3Script(
        slot->database, Sqlite3CallbackKind::kFunction, slot->key, body, &call, context);
    if (call.contextObject != nullptr)
    {
        call.contextObject->context = nullptr;
    }
    if (result == Sqlite3CallbackResult::kNotRun)
    {
        sqlite3_result_error(context, "sqlite3: script function called outside a script call", -1);
    }
    if (result != Sqlite3CallbackResult::kDone && group != nullptr)
    {
        group->hasFailed = true;
    }
}

void onScalarFunction(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    runFunction(context, argumentCount, arguments, nullptr, runScalarFunction);
}

void onAggregateStep(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    auto* group =
        static_cast<AggregateGroup*>(sqlite3_aggregate_context(context, sizeof(AggregateGroup)));
    if (group == nullptr)
    {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (!group->hasFailed)
    {
        runFunction(context, argumentCount, arguments, group, runAggregateStep);
    }
}

void onAggregateFinal(sqlite3_context* context)
{
    // Null when no row reached the group; asking for zero bytes allocates nothing.
    auto* group = static_cast<AggregateGroup*>(sqlite3_aggregate_context(context, 0));
    runFunction(context, 0, nullptr, group, runAggregateFinal);
}

int runCollation(lua_State* L)
{
    auto* call = static_cast<CollationCall*>(lua_touserdata(L, 1));
    pushCallbackEntry(L, call->slot);
    lua_rawgeti(L, -1, kEntryStep);
    lua_pushlstring(L, call->left, static_cast<size_t>(call->leftLength));
    lua_pushlstring(L, call->right, static_cast<size_t>(call->rightLength));
    lua_call(L, 2, 1);
    const lua_Number order = lua_tonumber(L, -1);
    call->order = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return 0;
}

// A collation cannot report an error: a failing one interrupts the statement rather than
// leave it sorting on made-up answers.
int onCollation(void* data, int leftLength, const void* left, int rightLength, const void* right)
{
    auto* slot = static_cast<Sqlite3CallbackSlot*>(data);
    CollationCall call = {slot,        static_cast<const char*>(left),
                          leftLength,  static_cast<const char*>(right),
                          rightLength, 0};
    const Sqlite3CallbackResult result = callSqlite3Script(
        slot->database, Sqlite3CallbackKind::kHook, slot->key, runCollation, &call, nullptr);
    if (result != Sqlite3CallbackResult::kDone)
    {
        sqlite3_interrupt(slot->database->connection);
        return 0;
    }
    return call.order;
}

int argumentCount(const Sqlite3Args& args, int index)
{
    const lua_Integer count = args.integer(index);
    // SQLite refuses counts outside -1 to 127; one outside int must not wrap into that range.
    return count < -1 || count > INT_MAX ? -2 : static_cast<int>(count);
}

// db:create_function(name, nargs, func[, udata]) and
// db:create_aggregate(name, nargs, step, final[, udata]) return true when SQLite took the
// function. The functions receive a context object and the SQL arguments.
int createFunction(lua_State* L, bool isAggregate)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const char* name = args.text(2);
    const int sqlArgumentCount = argumentCount(args, 3);
    args.expectFunction(4);
    if (isAggregate)
    {
        args.expectFunction(5);
    }
    const int userDataIndex = isAggregate ? 6 : 5;
    lua_settop(L, userDataIndex);
    if (handle->hookDepth > 0)
    {
        lua_pushboolean(L, 0);
        return 1;
    }
    lua_createtable(L, 3, 0);
    lua_pushvalue(L, 4);
    lua_rawseti(L, -2, kEntryStep);
    if (isAggregate)
    {
        lua_pushvalue(L, 5);
        lua_rawseti(L, -2, kEntryFinal);
    }
    lua_pushvalue(L, userDataIndex);
    lua_rawseti(L, -2, kEntryUserData);
    size_t keyLength = 0;
    const char* key = pushCallbackKey(L, "function", name, sqlArgumentCount, &keyLength);
    Sqlite3CallbackSlot* slot = newSqlite3CallbackSlot(handle, key, keyLength);
    if (slot == nullptr)
    {
        return luaL_error(L, "sqlite3: out of memory");
    }
    // SQLite frees the slot itself, also when it refuses the function.
    const int result = sqlite3_create_function_v2(
        handle->connection, name, sqlArgumentCount, SQLITE_UTF8, slot,
        isAggregate ? nullptr : onScalarFunction, isAggregate ? onAggregateStep : nullptr,
        isAggregate ? onAggregateFinal : nullptr, freeSqlite3CallbackSlot);
    if (result == SQLITE_OK)
    {
        const int entry = userDataIndex + 1;
        lua_getfenv(L, 1);
        lua_pushvalue(L, entry + 1);
        lua_pushvalue(L, entry);
        lua_rawset(L, -3);
    }
    lua_pushboolean(L, result == SQLITE_OK);
    return 1;
}

int createScalarFunction(lua_State* L)
{
    return createFunction(L, false);
}

int createAggregate(lua_State* L)
{
    return createFunction(L, true);
}

// db:create_collation(name, func) orders text by func(a, b), which returns a negative
// number, zero or a positive number; without func the collation is removed. Returns nothing
// when SQLite took it, false when it refused (inside a callback, or while a statement uses
// the collation).
int createCollation(lua_State* L)
{
    const Sqlite3Args args(L);
    Sqlite3Database* handle = args.openDatabase(1);
    const char* name = args.text(2);
    const bool isRemoving = args.isMissing(3);
    if (!isRemoving)
    {
        args.expectFunction(3);
    }
    lua_settop(L, 3);
    if (handle->hookDepth > 0)
    {
        lua_pushboolean(L, 0);
        return 1;
    }
    size_t keyLength = 0;
    const char* key = pushCallbackKey(L, "collation", name, INT_MIN, &keyLength);
    Sqlite3CallbackSlot* slot = nullptr;
    if (!isRemoving)
    {
        slot = newSqlite3CallbackSlot(handle, key, keyLength);
        if (slot == nullptr)
        {
            return luaL_error(L, "sqlite3: out of memory");
        }
    }
    const int result = sqlite3_create_collation_v2(handle->connection, name, SQLITE_UTF8, slot,
                                                   isRemoving ? nullptr : onCollation,
                                                   isRemoving ? nullptr : freeSqlite3CallbackSlot);
    if (result != SQLITE_OK)
    {
        // Unlike functions, SQLite leaves a refused collation's data to the caller.
        freeSqlite3CallbackSlot(slot);
        lua_pushboolean(L, 0);
        return 1;
    }
    lua_getfenv(L, 1);
    lua_insert(L, -2);
    if (isRemoving)
    {
        lua_pushnil(L);
    }
    else
    {
        lua_createtable(L, 1, 0);
        lua_pushvalue(L, 3);
        lua_rawseti(L, -2, kEntryStep);
    }
    lua_rawset(L, -3);
    return 0;
}

const ScriptFunction kFunctionMethods[] = {
    {"create_aggregate", createAggregate},
    {"create_collation", createCollation},
    {"create_function", createScalarFunction},
};

} // namespace

void registerSqlite3FunctionMethods(lua_State* L)
{
    registerSqlite3ContextType(L);
    addMetatableClassMethods(L, kSqlite3DatabaseType, kFunctionMethods, FunctionNaming::kNamed);
}

} // namespace engine2d

// Methods of the context objects that script functions receive.
#include "scripting/lua/lua_extensions/sqlite3_context_lua.h"

#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/lua_extensions/Sqlite3Args.h"
#include "scripting/lua/lua_extensions/sqlite3_values.h"

#include <lua.hpp>
#include <sqlite3.h>

#include <climits>

namespace engine2d
{

namespace
{

constexpr const char* kContextType = "sqlite3 context";

// Slots of the context object's environment table.
constexpr int kUserData = 1;
// Stays unset in a new context object, so get_aggregate_data gives nil until set_aggregate_data
// has stored something.
constexpr int kAggregateData = 2;

// The context object that is the self.
Sqlite3Context* contextSelf(const Sqlite3Args& args)
{
    return args.value<Sqlite3Context>(1, kContextType);
}

// The SQLite context of the self, which must be inside its function call.
sqlite3_context* activeContextSelf(const Sqlite3Args& args)
{
    Sqlite3Context* handle = contextSelf(args);
    if (handle->context == nullptr)
    {
        args.failWith(1, "sqlite3 context used outside its function call");
    }
    return handle->context;
}

// The length of a Lua string as SQLite takes it.
int textLength(const Sqlite3Args& args, int index, size_t length)
{
    // sqlite3_result_error takes an int length and reads a negative one as "up to the first zero".
    // With a 32-bit int, a length of 2147483648 would turn negative in the cast.
    if (length > INT_MAX)
    {
        args.failWith(index, "string too long for sqlite3");
    }
    return static_cast<int>(length);
}

// Checks the self with contextSelf, not activeContextSelf, so it also works after the function
// call has ended.
int userData(lua_State* L)
{
    contextSelf(Sqlite3Args(L));
    lua_getfenv(L, 1);
    lua_rawgeti(L, -1, kUserData);
    return 1;
}

int aggregateCount(lua_State* L)
{
    lua_pushinteger(L, contextSelf(Sqlite3Args(L))->stepCount);
    return 1;
}

int getAggregateData(lua_State* L)
{
    contextSelf(Sqlite3Args(L));
    lua_getfenv(L, 1);
    lua_rawgeti(L, -1, kAggregateData);
    return 1;
}

int setAggregateData(lua_State* L)
{
    contextSelf(Sqlite3Args(L));
    // Pads a missing value with nil and drops extra arguments, so calling it without a value
    // clears the slot.
    lua_settop(L, 2);
    lua_getfenv(L, 1);
    lua_pushvalue(L, 2);
    lua_rawseti(L, -2, kAggregateData);
    return 0;
}

// ctx:result(value) stores the value as a bound parameter would be.
int result(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    Sqlite3LuaValue value;
    if (!readSqlite3LuaValue(L, 2, value))
    {
        // The formatted message stays on the Lua stack, which keeps its text alive while failWith
        // uses it.
        args.failWith(2, lua_pushfstring(L, "cannot return a %s value from a sqlite3 function",
                                         luaL_typename(L, 2)));
    }
    switch (value.type)
    {
    case SQLITE_INTEGER:
        sqlite3_result_int64(context, value.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_result_double(context, value.real);
        break;
    case SQLITE_TEXT:
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Lua owns the string and may
        // collect it after this method returns, while SQLite still needs the result.
        sqlite3_result_text64(context, value.text, value.length, SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    default:
        sqlite3_result_null(context);
        break;
    }
    return 0;
}

int resultNull(lua_State* L)
{
    sqlite3_result_null(activeContextSelf(Sqlite3Args(L)));
    return 0;
}

// Serves both result_double and result_number. The value is stored as REAL even when it is whole,
// so 5 becomes 5.0.
int resultNumber(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    sqlite3_result_double(context, args.number(2));
    return 0;
}

// Stores an INTEGER, so SQL's typeof gives "integer" for 5 here and "real" after result_number.
int resultInt(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(args.integer(2)));
    return 0;
}

int resultText(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    size_t length = 0;
    const char* text = args.text(2, length);
    // The length is passed along, so zero bytes inside the string do not cut it short. It is 64
    // bits wide, which is why textLength is not needed.
    sqlite3_result_text64(context, text, length, SQLITE_TRANSIENT, SQLITE_UTF8);
    return 0;
}

// Lua strings can hold arbitrary bytes, so the argument is read just as in resultText; only the
// stored type differs, a BLOB without a text encoding.
int resultBlob(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    size_t length = 0;
    const char* bytes = args.text(2, length);
    sqlite3_result_blob64(context, bytes, length, SQLITE_TRANSIENT);
    return 0;
}

// ctx:result_error(message) makes the statement fail with the message.
int resultError(lua_State* L)
{
    const Sqlite3Args args(L);
    sqlite3_context* context = activeContextSelf(args);
    size_t length = 0;
    const char* message = args.optText(2, length, "");
    sqlite3_result_error(context, message, textLength(args, 2, length));
    return 0;
}

// Prints the address of the Lua object, not of the SQLite context, so it stays the same and works
// after the call has ended.
int toString(lua_State* L)
{
    lua_pushfstring(L, "sqlite3 context (%p)",
                    static_cast<void*>(contextSelf(Sqlite3Args(L, "__tostring"))));
    return 1;
}

const ScriptFunction kContextMethods[] = {
    {"aggregate_count", aggregateCount},
    {"get_aggregate_data", getAggregateData},
    {"result", result},
    {"result_blob", resultBlob},
    {"result_double", resultNumber},
    {"result_error", resultError},
    {"result_int", resultInt},
    {"result_null", resultNull},
    {"result_number", resultNumber},
    {"result_text", resultText},
    {"set_aggregate_data", setAggregateData},
    {"user_data", userData},
};

// There is no __gc because the object owns nothing that needs freeing: it borrows the SQLite
// context, and Lua collects its environment table with it.
const ScriptFunction kContextMetamethods[] = {
    {"__tostring", toString},
};

} // namespace

void registerSqlite3ContextType(lua_State* L)
{
    registerMetatableClass(L, {kContextType, MetatableKind::kValue, kContextMethods,
                               FunctionNaming::kNamed, nullptr, nullptr, kContextMetamethods});
}

Sqlite3Context* newSqlite3Context(lua_State* L, sqlite3_context* context, int userDataIndex)
{
    // The index must be absolute before pushValue adds the new object: with 3 values on the stack,
    // -1 becomes 3, which still names the user data afterwards.
    userDataIndex = userDataIndex > 0 ? userDataIndex : lua_gettop(L) + userDataIndex + 1;
    Sqlite3Context* handle = pushValue(L, Sqlite3Context{context, 0}, kContextType);
    // Gives the object an environment table of its own. A new userdata starts with one shared with
    // other objects, where the aggregate data of two groups would overwrite each other. The table
    // also keeps the user data alive as long as the context object.
    lua_createtable(L, 2, 0);
    lua_pushvalue(L, userDataIndex);
    lua_rawseti(L, -2, kUserData);
    lua_setfenv(L, -2);
    return handle;
}

Sqlite3Context* toSqlite3Context(lua_State* L, int index)
{
    // luaL_testudata compares metatables and returns null on a mismatch instead of raising an
    // error, so the caller has to test the result.
    return static_cast<Sqlite3Context*>(luaL_testudata(L, index, kContextType));
}

} // namespace engine2d

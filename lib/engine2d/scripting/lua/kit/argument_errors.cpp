#include "scripting/lua/kit/argument_errors.h"

#include "scripting/lua/kit/ownership.h"

#include <lua.hpp>
#include <tolua++.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine2d
{

int raiseArgumentError(lua_State* L, const char* function, tolua_Error* error)
{
    char message[160];
    std::snprintf(message, sizeof message, "#ferror in function '%s'.", function);
    tolua_error(L, message, error);
    std::abort(); // not reached: tolua_error raises
}

const char* boundClassName(lua_State* L, int index)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
    {
        return nullptr;
    }
    lua_rawget(L, LUA_REGISTRYINDEX);
    // The registry keeps the name, so it outlives the pop.
    const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    lua_pop(L, 1);
    return name;
}

namespace
{

// Writes " (the <class> was freed)" at end when the value at the index is a userdata whose
// object is gone; nothing for any other value or index 0 (no value).
void appendFreedNote(lua_State* L, int index, char* end, size_t space)
{
    if (index == 0 || lua_type(L, index) != LUA_TUSERDATA ||
        lua_objlen(L, index) < sizeof(void*) || *static_cast<void**>(lua_touserdata(L, index)) != nullptr)
    {
        return;
    }
    const char* className = boundClassName(L, index);
    if (className == nullptr && lua_getmetatable(L, index))
    {
        className = handleClassName(L, -1);
        lua_pop(L, 1);
    }
    constexpr const char kConst[] = "const ";
    if (className != nullptr && std::strncmp(className, kConst, sizeof kConst - 1) == 0)
    {
        className += sizeof kConst - 1;
    }
    std::snprintf(end, space, " (the %s was freed)",
                  className != nullptr ? className : "object");
}

// Raises the formatted text as tolua's plain error (no argument record), followed by the
// note of appendFreedNote on the value at the index.
[[noreturn]] __attribute__((format(printf, 3, 4))) void raisePlainError(lua_State* L, int index,
                                                                        const char* format, ...)
{
    char message[320];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    if (length >= 0 && static_cast<size_t>(length) < sizeof message)
    {
        appendFreedNote(L, index, message + length, sizeof message - length);
    }
    tolua_error(L, message, nullptr);
    std::abort(); // not reached: tolua_error raises
}

} // namespace

int raiseSelfError(lua_State* L, const char* function)
{
    raisePlainError(L, 1, "invalid 'self' in function '%s'", function);
}

int raiseFieldSelfError(lua_State* L, const char* variable)
{
    raisePlainError(L, 1, "invalid 'self' in accessing variable '%s'", variable);
}

int raiseDeadArgumentError(lua_State* L, int index, const char* function)
{
    raisePlainError(L, index, "invalid argument #%d in function '%s'", index, function);
}

int raiseDeadFieldValueError(lua_State* L, int index, const char* variable)
{
    raisePlainError(L, index, "invalid value in accessing variable '%s'", variable);
}

int raiseUninitialisedError(lua_State* L, const char* function, const char* className)
{
    raisePlainError(L, 0, "'%s' needs an initialised %s: call init first", function, className);
}

int raiseBadArgument(lua_State* L, int shownIndex, const char* function, const char* detail)
{
    if (shownIndex == 0)
    {
        luaL_error(L, "calling '%s' on bad self (%s)", function, detail);
    }
    luaL_error(L, "bad argument #%d to '%s' (%s)", shownIndex, function, detail);
    std::abort(); // not reached: luaL_error raises
}

int raiseBadArgument(lua_State* L, int shownIndex, const char* function, const char* expected,
                     const char* provided)
{
    if (shownIndex == 0)
    {
        luaL_error(L, "calling '%s' on bad self (%s expected, got %s)", function, expected,
                   provided);
    }
    luaL_error(L, "bad argument #%d to '%s' (%s expected, got %s)", shownIndex, function,
               expected, provided);
    std::abort(); // not reached: luaL_error raises
}

bool isMethodCall(lua_State* L)
{
    lua_Debug call;
    return lua_getstack(L, 0, &call) != 0 && lua_getinfo(L, "n", &call) != 0 &&
           call.namewhat != nullptr && std::strcmp(call.namewhat, "method") == 0;
}

} // namespace engine2d

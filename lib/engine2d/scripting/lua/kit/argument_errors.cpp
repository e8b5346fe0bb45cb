#include "scripting/lua/kit/argument_errors.h"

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

namespace
{

// Raises the formatted text as tolua's plain error (no argument record).
[[noreturn]] __attribute__((format(printf, 2, 3))) void raisePlainError(lua_State* L,
                                                                        const char* format, ...)
{
    char message[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    tolua_error(L, message, nullptr);
    std::abort(); // not reached: tolua_error raises
}

} // namespace

int raiseSelfError(lua_State* L, const char* function)
{
    raisePlainError(L, "invalid 'self' in function '%s'", function);
}

int raiseDeadArgumentError(lua_State* L, int index, const char* function)
{
    raisePlainError(L, "invalid argument #%d in function '%s'", index, function);
}

int raiseDeadFieldValueError(lua_State* L, const char* variable)
{
    raisePlainError(L, "invalid value in accessing variable '%s'", variable);
}

int raiseUninitialisedError(lua_State* L, const char* function)
{
    raisePlainError(L, "'%s' needs an initialised object: call init first", function);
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

#include "scripting/lua/tolua_arg_check.h"

#include "scripting/lua/tolua_fix.h"

#include <lua.hpp>

#include <cstdio>

namespace engine2d
{

bool checkToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* kinds,
                    tolua_Error* error)
{
    const bool selfOk = isStatic ? tolua_isusertable(L, 1, usertype, 0, error) != 0
                                 : tolua_isusertype(L, 1, usertype, 0, error) != 0;
    if (!selfOk)
    {
        return false;
    }
    int index = 2;
    for (const char* kind = kinds; *kind != '\0'; ++kind, ++index)
    {
        int ok = 0;
        switch (*kind)
        {
        case 's':
        case 'S':
            ok = tolua_isstring(L, index, *kind == 'S', error);
            break;
        case 'n':
        case 'N':
            ok = tolua_isnumber(L, index, *kind == 'N', error);
            break;
        case 'b':
            ok = tolua_isboolean(L, index, 0, error);
            break;
        case 'f':
            ok = !lua_isnoneornil(L, index) &&
                 toluafix_check_function_arg(L, index, "LUA_FUNCTION", 0, error);
            if (!ok && lua_isnoneornil(L, index))
            {
                error->index = index;
                error->array = 0;
                error->type = "LUA_FUNCTION";
            }
            break;
        case 't':
            ok = tolua_istable(L, index, 0, error);
            break;
        case 'u':
            ok = lua_isnil(L, index) || tolua_isusertype(L, index, "SGArray", 0, error);
            break;
        default:
            ok = 0;
            break;
        }
        if (!ok)
        {
            return false;
        }
    }
    return tolua_isnoobj(L, index, error) != 0;
}

void requireToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* function,
                      const char* kinds)
{
    tolua_Error error;
    if (!checkToluaArgs(L, usertype, isStatic, kinds, &error))
    {
        raiseArgumentError(L, function, &error);
    }
}

int raiseArgumentError(lua_State* L, const char* function, tolua_Error* error)
{
    char message[160];
    std::snprintf(message, sizeof message, "#ferror in function '%s'.", function);
    tolua_error(L, message, error);
    return 0;
}

int raiseSelfError(lua_State* L, const char* function)
{
    char message[160];
    std::snprintf(message, sizeof message, "invalid 'self' in function '%s'", function);
    tolua_error(L, message, nullptr);
    return 0;
}

} // namespace engine2d

#pragma once

#include <tolua++.h>

struct lua_State;

namespace engine2d
{

// Checks a hand-written wrapper's arguments as the generated ones do, from index 1: first the
// self or class table of usertype (a class table when isStatic), then one letter per argument:
//   s  a string (nil passes: an absent text), present      S  the same, optional
//   n  a number, present                                   N  a number, optional
//   b  a boolean (nil passes), present                     f  a function, present, not nil
//   t  a table, present                                    u  the usertype "SGArray" or nil
// and nothing after them. On a mismatch fills error and returns false.
bool checkToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* kinds,
                    tolua_Error* error);

// checkToluaArgs, raising the argument error of function on a mismatch.
void requireToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* function,
                      const char* kinds);

// Raises "#ferror in function '<function>'." for the failed check (never returns).
int raiseArgumentError(lua_State* L, const char* function, tolua_Error* error);

// Raises "invalid 'self' in function '<function>'" (never returns).
int raiseSelfError(lua_State* L, const char* function);

} // namespace engine2d

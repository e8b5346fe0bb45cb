#pragma once

#include "scripting/lua/kit/argument_errors.h"

#include <tolua++.h>

struct lua_State;

namespace engine2d
{

// Checks a hand-written wrapper's arguments as the generated ones do, from index 1: first the
// self or class table of usertype (a class table when isStatic), then the argument letters of
// ToluaArgs::kinds, and nothing after them. On a mismatch fills error and returns false.
bool checkToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* kinds,
                    tolua_Error* error);

// checkToluaArgs, raising the argument error of function on a mismatch.
void requireToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* function,
                      const char* kinds);

} // namespace engine2d

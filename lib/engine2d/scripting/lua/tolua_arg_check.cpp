/*
 * Runs the argument checks of hand-written wrappers through ToluaArgs; both entry points share one
 * shape and differ only in reporting a mismatch or raising it.
 */
#include "scripting/lua/tolua_arg_check.h"

#include "scripting/lua/kit/ToluaArgs.h"

namespace engine2d
{

namespace
{

ToluaArgs& checkShape(ToluaArgs& args, const char* usertype, bool isStatic, const char* kinds)
{
    (isStatic ? args.classTable(usertype) : args.selfOrNull(usertype)).kinds(kinds);
    return args;
}

} // namespace

// Writes error on a match too, so it must never be null.
bool checkToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* kinds,
                    tolua_Error* error)
{
    // No function name is given, since this path hands the error back to the caller.
    ToluaArgs args(L, nullptr);
    const bool matched = checkShape(args, usertype, isStatic, kinds).matches();
    *error = *args.error();
    return matched;
}

void requireToluaArgs(lua_State* L, const char* usertype, bool isStatic, const char* function,
                      const char* kinds)
{
    ToluaArgs args(L, function);
    checkShape(args, usertype, isStatic, kinds).require();
}

} // namespace engine2d

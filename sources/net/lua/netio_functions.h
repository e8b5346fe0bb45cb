#pragma once

#include "net/OctetsStream.h"
#include "net/lua/NetIOStreams.h"
#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/script_functions.h"

#include <lua.hpp>

namespace netio
{

// The body of one global function of the network module: reads its arguments, pushes its
// results and returns their count.
using FunctionBody = int (*)(const engine2d::ScriptArgs& args);

// Runs the body guarded: C++ exceptions become Lua errors naming the function as registered,
// and a failed read says so.
int runNetIOFunction(lua_State* L, FunctionBody body);

// The C function of a body, set as a named closure.
template <FunctionBody kBody> int netioFunction(lua_State* L)
{
    return runNetIOFunction(L, kBody);
}

// The live stream a handle argument points at; null for anything else, which the functions
// ignore.
inline GNET::Marshal::OctetsStream* streamArgument(const engine2d::ScriptArgs& args, int index)
{
    if (lua_type(args.state(), index) != LUA_TLIGHTUSERDATA)
    {
        return nullptr;
    }
    return NetIOStreams::getInstance().find(lua_touserdata(args.state(), index));
}

// The network module's global functions, by group.
// Engine, connection, session flags, send and receive streams, temporary and wrapped
// streams, octets conversion and login keys.
engine2d::ScriptFunctions getSessionFunctions();
// Typed marshal and unmarshal functions for single values and packed tables.
engine2d::ScriptFunctions getMarshalFunctions();

} // namespace netio

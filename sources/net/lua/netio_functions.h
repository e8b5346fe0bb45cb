#pragma once

#include "net/lua/NetIOArgs.h"

#include <vector>

namespace netio
{

// One global function of the network module. The body runs guarded: C++ exceptions become
// Lua errors naming the function, and a failed read says so.
struct ScriptFunction
{
    const char* name;
    int (*body)(NetIOArgs& args);
};

// The network module's global functions, by group.
// Engine, connection, session flags, send and receive streams, temporary and wrapped
// streams, octets conversion and login keys.
const std::vector<ScriptFunction>& getSessionFunctions();
// Typed marshal and unmarshal functions for single values and packed tables.
const std::vector<ScriptFunction>& getMarshalFunctions();
// The SDK facade's functions.
const std::vector<ScriptFunction>& getSdkFunctions();

} // namespace netio

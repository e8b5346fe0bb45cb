#pragma once

#include "net/lua/ScriptArgs.h"

#include <vector>

namespace netio
{

// The network module's global functions, by group.
// Engine, connection, session flags, send and receive streams, temporary and wrapped
// streams, octets conversion and login keys.
const std::vector<ScriptFunction>& getSessionFunctions();
// Typed marshal and unmarshal functions for single values and packed tables.
const std::vector<ScriptFunction>& getMarshalFunctions();
// The SDK facade's functions.
const std::vector<ScriptFunction>& getSdkFunctions();

} // namespace netio

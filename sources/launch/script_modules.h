#pragma once

#include "scripting/lua/script_modules.h"

#include <vector>

namespace app
{

// The engine's script modules in the order a Lua stack opens them: the Engine2d and Studio
// modules with their hand-written additions, the native bridge, the heap snapshot, physics,
// the engine extras, the file-data helper, WebSocket and the preloaded Lua extensions.
const std::vector<engine2d::ScriptModule>& engineScriptModules();

// Every module the game client opens, in order: the engine's, then the game's (the
// configuration stream class, the random and pak functions, voice input, the UI module, the
// effects module and the network functions, which the launch cannot do without).
std::vector<engine2d::ScriptModule> gameClientScriptModules();

} // namespace app

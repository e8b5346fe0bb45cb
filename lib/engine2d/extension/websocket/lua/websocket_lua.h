#pragma once

struct lua_State;

namespace engine2d
{

// Registers the class WebSocket and its constants in the global table; returns 1.
int registerWebSocketModule(lua_State* L);

} // namespace engine2d

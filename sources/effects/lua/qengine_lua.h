#pragma once

struct lua_State;

namespace qkfx
{

// Registers the "qengine" module on the main script state: the "qengine.Effect" object type
// (effect nodes as scripts see them) and the global table qengine; installs the event sink
// that carries effects' play events to their script listeners. Returns 1.
int registerQengineModule(lua_State* L);

} // namespace qkfx

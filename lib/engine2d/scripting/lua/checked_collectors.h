#pragma once

struct lua_State;

namespace engine2d
{

// Puts a check in front of every class's ".collector" in the registry: the collector frees only
// a value the script owns as that class (the runtime's ownership table maps its address to the
// class's metatable, as it does for the values the runtime collects itself, or the value lives
// inside a userdata of that class: kit/inline_values.h), and forgets the value once freed, so neither a second collection nor a later call reaches freed memory. Any
// other value (another class's object, an engine object the script does not own, a userdata of
// another kind, a value already collected) is refused with a script error and nothing is freed.
// Idempotent: the Lua stack calls it after each binding module it opens.
void checkCollectors(lua_State* L);

} // namespace engine2d

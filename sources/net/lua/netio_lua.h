#pragma once

struct lua_State;

namespace netio
{

// Sets the network script functions (the __NetIO_ globals) on the state. Returns 1 when they
// are all set; start-up stops on any other result.
int registerNetIOModule(lua_State* L);

// Empties the module's streams (tests).
void resetNetIOModule();

} // namespace netio

#pragma once

struct lua_State;

// Sets the network script functions (the __NetIO_ globals, with the SDK facade's functions)
// on the state. Returns 1 when they are all set; start-up stops on any other result.
int registerNetIOModule(lua_State* L);

// Empties the module's streams and forgets the SDK facade's manager and handler ids (tests).
void resetNetIOModule();

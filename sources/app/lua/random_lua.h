#pragma once

struct lua_State;

namespace app
{

// Registers the globals random_seed(seed), random_int(), random_int_with_limit(n),
// random_long(), random_boolean(), random_float() and random_double() over the process-wide
// RandomGenerator. Returns 0.
int registerRandomFunctions(lua_State* L);

} // namespace app

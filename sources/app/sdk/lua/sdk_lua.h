#pragma once

struct lua_State;

namespace app
{

// Sets the SDK facade's script functions (login, logout, payment, the user centre) as globals.
int registerSdkFunctions(lua_State* L);

} // namespace app

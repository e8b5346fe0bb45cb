#pragma once

struct lua_State;

namespace engine2d
{

// Puts SGUserDefault:purgeSharedUserDefault behind one more step: the settings object is
// deleted by the purge, not reference counted, so the userdata a script keeps from
// sharedUserDefault is emptied once the purge has run, and a later call through it is refused
// as for any deleted object instead of reaching freed memory. Safe to run twice.
int registerUserDefaultAdditions(lua_State* L);

} // namespace engine2d

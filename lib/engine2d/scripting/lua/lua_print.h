#pragma once

struct lua_State;

namespace engine2d
{

struct sg_timeval;

// The clock the replacement print reads: fills the time of day, 0 on success.
using ScriptClock = int (*)(sg_timeval* now, void* unused);

// Takes the start time that print measures from; each stack set-up calls it.
void markScriptStartTime();

// The clock print and markScriptStartTime read; null restores the system clock. Tests set
// their own so the printed seconds are known.
void setScriptClock(ScriptClock clock);

// The replacement global "print": one line "[<seconds since start, %.4f>] " and the arguments
// separated by two spaces (tables "table", functions "function", booleans and nil by name,
// strings and numbers as text, other values by type name), logged with SGLuaLog.
int luaPrint(lua_State* L);

} // namespace engine2d

#pragma once

struct lua_State;

namespace engine2d
{

// Puts argument checks in front of the tolua table's stock functions, which read their
// arguments unchecked: type and getpeer take one value, inherit a table and the object it
// stands for, takeownership and releaseownership a bound value (a userdata holding an object
// pointer). A missing or wrong argument raises a script error where the function had no
// result to give; takeownership and releaseownership answer false, as for any value they do not
// take (a userdata that is no bound value among them), and takeownership also for an engine
// object, which its reference count keeps and the
// script's collection must never free; both for a value held inside its userdata
// (kit/inline_values.h), which only its collection frees, and for a field of another value
// (kit/value_views.h). releaseownership of an engine object made with
// new_local makes the reference its collection held one the script took (kit/script_references.h).
// Call right after tolua_open.
void openCheckedToluaFunctions(lua_State* L);

} // namespace engine2d

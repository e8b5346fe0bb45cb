#pragma once

struct lua_State;

namespace engine2d
{

// The binding runtime's behaviour beyond the stock tolua++ library, added around it:
//
// * Class tables. A global class entry is a table marked ".isclass" whose metatable is the
//   class's metatable; the functions stay in the metatable, where objects find them. Reading
//   a class table looks through the class and its bases; writing one stores into the class's
//   metatable, so objects and derived classes see script overrides, and keeps a native
//   function it replaces in the metatable's ".backup" table.
// * tolua.getcfunction(classOrObject, name): the kept native function, searched through the
//   class and its bases; nil when none was kept. tolua.resetcfunction(classOrObject, name)
//   puts it back, in the class or in the metatable of the object.
// * tolua.isnull(value): whether the value holds no live native object, so scripts can tell
//   an object the engine has destroyed from a live one.
// * Method lookup by tables where a class allows it, with peers searched first
//   (method_lookup.h).
// * tolua.cast to a class the native object is not gives nil (checked_cast.h).
// * The other tolua functions check their arguments (checked_tolua_functions.h).
//
// Main thread only, like every Lua call.

// Adds tolua.getcfunction, tolua.resetcfunction and tolua.isnull, makes tolua.setpeer and
// tolua.cast keep peers visible and tolua.cast refuse a class the object is not
// (checked_cast.h); call right after tolua_open. Every binding module's open function calls
// it: only the first call in a state wraps the tolua functions, the others leave them as they
// are.
void openClassTableRuntime(lua_State* L);

// Turns every class metatable registered in the global table into its class table, and moves
// entries that later registrations put into a class table into its metatable, and checks what
// every class's collector is given (checked_collectors.h). Idempotent: the
// Lua stack calls it once, after the last binding module it opens.
void makeClassTables(lua_State* L);

// Sets name to the function in the metatable the registry holds for the class, when the
// class exists; hand-written bindings add their functions to generated classes this way.
void addFunctionToClass(lua_State* L, const char* className, const char* name,
                        int (*function)(lua_State*));

// Gives the usertype and its const form the collector when their metatables have none, so the
// values a wrapper makes with new are freed by delete, not by the runtime's default free.
void setMissingCollector(lua_State* L, const char* type, int (*collector)(lua_State*));

// Before a value type's delete: its userdata keeps no pointer, the collector will not free it
// a second time, a later push of the same address makes a new userdata, and its views are
// forgotten (kit/value_views.h).
void forgetBoundValue(lua_State* L, int index);

// Pushes the box (address -> userdata) that holds the userdata at the index: its type's, else
// the runtime's common one; nil when there is none.
void pushUserdataBoxOf(lua_State* L, int index);

} // namespace engine2d

#pragma once

struct lua_State;
struct tolua_Error;

namespace engine2d
{

// The errors that bindings raise, worded as scripts see them today. None of them returns;
// the int results let a binding write `return raise...(...)`. An error about a self, argument
// or field value that is a userdata whose object is gone (freed by the engine, deleted or
// collected by hand, a view whose value went) ends with " (the <class> was freed)", or
// " (the object was freed)" when its class is unknown, after the words scripts match.

// The generated bindings' form: "#ferror in function '<function>'." with the failed check's
// record, which tolua turns into "error in function '<function>'.\n     argument #<n> is
// '<type>'; '<expected>' expected.".
[[noreturn]] int raiseArgumentError(lua_State* L, const char* function, tolua_Error* error);

// "invalid 'self' in function '<function>'": self (argument 1) passed the type check but
// holds no object.
[[noreturn]] int raiseSelfError(lua_State* L, const char* function);

// "invalid 'self' in accessing variable '<variable>'": the self (argument 1) of a field
// accessor is no value of the field's class or holds no object.
[[noreturn]] int raiseFieldSelfError(lua_State* L, const char* variable);

// "invalid argument #<index> in function '<function>'": an object argument passed its type
// check but holds no object (collected, deleted or destroyed by the engine), as a dead self.
[[noreturn]] int raiseDeadArgumentError(lua_State* L, int index, const char* function);

// "invalid value in accessing variable '<variable>'": the value assigned to a field (at the
// index) passed its type check but holds no object.
[[noreturn]] int raiseDeadFieldValueError(lua_State* L, int index, const char* variable);

// The class of the bound value at the index, as its metatable is registered (the name the
// runtime's type checks read); null for any other value, such as another library's userdata.
const char* boundClassName(lua_State* L, int index);

// "'<function>' needs an initialised <class>: call init first": self was made by a default
// constructor and its init has not run.
[[noreturn]] int raiseUninitialisedError(lua_State* L, const char* function, const char* className);

// The Lua library form: "bad argument #<index> to '<function>' (<detail>)"; an index of 0 (a
// method's self when method arguments are counted after it) gives "calling '<function>' on
// bad self (<detail>)".
[[noreturn]] int raiseBadArgument(lua_State* L, int shownIndex, const char* function,
                                  const char* detail);
// The same with the detail "<expected> expected, got <provided>".
[[noreturn]] int raiseBadArgument(lua_State* L, int shownIndex, const char* function,
                                  const char* expected, const char* provided);

// Whether the running C function was called as a method (obj:f()), so its first argument is
// the self scripts do not count.
bool isMethodCall(lua_State* L);

} // namespace engine2d

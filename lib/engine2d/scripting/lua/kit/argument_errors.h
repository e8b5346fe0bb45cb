#pragma once

struct lua_State;
struct tolua_Error;

namespace engine2d
{

// The errors that bindings raise, worded as scripts see them today. None of them returns;
// the int results let a binding write `return raise...(...)`.

// The generated bindings' form: "#ferror in function '<function>'." with the failed check's
// record, which tolua turns into "error in function '<function>'.\n     argument #<n> is
// '<type>'; '<expected>' expected.".
[[noreturn]] int raiseArgumentError(lua_State* L, const char* function, tolua_Error* error);

// "invalid 'self' in function '<function>'": self passed the type check but holds no object.
[[noreturn]] int raiseSelfError(lua_State* L, const char* function);

// "invalid argument #<index> in function '<function>'": an object argument passed its type
// check but holds no object (collected, deleted or destroyed by the engine), as a dead self.
[[noreturn]] int raiseDeadArgumentError(lua_State* L, int index, const char* function);

// "invalid value in accessing variable '<variable>'": the value assigned to a field passed its
// type check but holds no object.
[[noreturn]] int raiseDeadFieldValueError(lua_State* L, const char* variable);

// "'<function>' needs an initialised object: call init first": self was made by a default
// constructor and its init has not run.
[[noreturn]] int raiseUninitialisedError(lua_State* L, const char* function);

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

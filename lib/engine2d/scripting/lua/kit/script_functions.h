#pragma once

#include "scripting/lua/kit/entry_list.h"
#include "scripting/lua/native_call_guard.h"

#include <lua.hpp>

namespace engine2d
{

// One script function of a binding: the name scripts call it by and its C function.
struct ScriptFunction
{
    const char* name;
    lua_CFunction function;
    // The function runs guarded itself (guardedFunction): it is set as it is, with no closure
    // around it.
    bool isGuarded = false;
};
using ScriptFunctions = EntryList<ScriptFunction>;

// The entry of F guarded where it is compiled, as the generated wrappers are: set as a plain
// C function (or a closure holding only the name, for FunctionNaming::kNamed), so scripts see
// a native function without further upvalues.
template <lua_CFunction F> constexpr ScriptFunction guardedFunction(const char* name)
{
    return {name, guarded<F>, true};
}

// One number constant of a module or class table.
struct ScriptConstant
{
    const char* name;
    lua_Number value;
};
using ScriptConstants = EntryList<ScriptConstant>;

// How functions are set (every one runs guarded, native_call_guard.h): without a name, or as
// closures whose first upvalue is the registered name, so that their errors name the function
// as registered whatever the script calls it (see functionName). A function not guarded where
// it is compiled is guarded by a closure holding it in one more upvalue.
enum class FunctionNaming
{
    kPlain,
    kNamed,
};

// Pushes the function as naming asks.
void pushScriptFunction(lua_State* L, const ScriptFunction& function, FunctionNaming naming);

// Sets each function on the table at the top of the stack (raw sets, so a tolua module or
// class table being registered takes them as its own). The table stays on the stack.
void setFunctions(lua_State* L, ScriptFunctions functions,
                  FunctionNaming naming = FunctionNaming::kPlain);

// Sets each function as a global.
void setGlobalFunctions(lua_State* L, ScriptFunctions functions,
                        FunctionNaming naming = FunctionNaming::kPlain);

// Makes a table of the functions and sets it as the global of that name.
void setGlobalTable(lua_State* L, const char* name, ScriptFunctions functions,
                    FunctionNaming naming = FunctionNaming::kPlain);

// Sets the functions in the library table of that name as the standard libraries find or
// make theirs: package.loaded[name], else the global of that name, made when missing and
// entered in package.loaded. The table stays on the stack.
void registerLibrary(lua_State* L, const char* name, ScriptFunctions functions,
                     FunctionNaming naming = FunctionNaming::kPlain);

// Adds the functions to the tolua class of that name, registered before (a generated class
// gaining hand-written functions); nothing when no such class exists.
void addFunctionsToToluaClass(lua_State* L, const char* className, ScriptFunctions functions);

// Sets each constant in the tolua module or class being registered (tolua_constant).
void setToluaConstants(lua_State* L, ScriptConstants constants);

// The name the running function was registered under as a named closure; "?" for a function
// set otherwise.
inline const char* functionName(lua_State* L)
{
    // Checked before reading: converting a number upvalue would change it in place.
    if (lua_type(L, lua_upvalueindex(1)) != LUA_TSTRING)
    {
        return "?";
    }
    return lua_tostring(L, lua_upvalueindex(1));
}

} // namespace engine2d

#pragma once

// The kit every hand-written script binding uses: function tables and their registration
// (script_functions.h), tolua and metatable classes (class_registration.h), argument checks
// in the generated bindings' form (ToluaArgs.h) and the Lua library's form (ScriptArgs.h),
// ownership of what is pushed (ownership.h), new values of the plain value types
// (inline_values.h: pushNewValue), the references to engine objects a script took
// (script_references.h: a result the caller owns is noted after its push), methods of handle
// classes made from one member function each (handle_methods.h), script callbacks
// (listeners.h) and the border no C++ exception crosses (run_guarded.h).
//
// A small binding, a counter class that Lua owns:
//
//     constexpr char kCounterClass[] = "Counter";
//
//     // Counter(start): a new counter; Counter() starts at 0.
//     int newCounter(lua_State* L)
//     {
//         const ScriptArgs args(L, "Counter");
//         pushOwned(L, std::make_unique<Counter>(args.optInt32(1, 0)), kCounterClass);
//         return 1;
//     }
//
//     // counter:add(amount): the new total. Errors name "add" however it is called.
//     int add(lua_State* L)
//     {
//         const ScriptArgs args(L);
//         Counter* counter = args.ownedSelf<Counter>(kCounterClass);
//         lua_pushnumber(L, counter->add(args.number(2)));
//         return 1;
//     }
//
//     const ScriptFunction kCounterMethods[] = {{"add", add}};
//
//     int openCounter(lua_State* L)
//     {
//         registerMetatableClass(L, {kCounterClass, MetatableKind::kOwned, kCounterMethods,
//                                    FunctionNaming::kNamed, nullptr, newCounter});
//         return 0;
//     }

#include "scripting/lua/kit/ScriptArgs.h"
#include "scripting/lua/kit/ToluaArgs.h"
#include "scripting/lua/kit/argument_errors.h"
#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/kit/handle_methods.h"
#include "scripting/lua/kit/inline_values.h"
#include "scripting/lua/kit/listeners.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/run_guarded.h"
#include "scripting/lua/kit/script_functions.h"
#include "scripting/lua/kit/script_references.h"

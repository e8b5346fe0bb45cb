#pragma once

// Included at the top of every generated unit of the Engine2d module, before the unit's own
// engine headers: the helpers the generated code calls.

#include "bindings/engine2d/enum_values.h"
#include "bindings/engine2d/layer_argument.h"
#include "core/base/TypeInfo.h"
#include "core/support/lua_numbers.h"
#include "scripting/lua/class_table_runtime.h"
#include "scripting/lua/direct_class_calls.h"
#include "scripting/lua/kit/cached_checks.h"
#include "scripting/lua/kit/checked_reads.h"
#include "scripting/lua/kit/count_arguments.h"
#include "scripting/lua/kit/enum_arguments.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/script_deletion.h"
#include "scripting/lua/kit/script_readiness.h"
#include "scripting/lua/kit/script_references.h"
#include "scripting/lua/kit/self_alone.h"
#include "scripting/lua/kit/tolua_inline_checks.h"
#include "scripting/lua/kit/value_views.h"
#include "scripting/lua/native_call_guard.h"
#include "scripting/lua/tolua_fix.h"
#include "scripting/lua/usertype_check.h"

#include <typeinfo>

using namespace engine2d;

// A Lua function argument reaches the engine as its handler id.
typedef int LUA_FUNCTION;

// Every type registered with a native type records its Lua name under the type's hash, so
// engine objects are pushed under the Lua type of their dynamic class.
#define Mtolua_typeid(L, TI, T) toluafix_register_type_name(engine2d::hashTypeInfoName(TI), T)

// The runtime's string push calls .c_str() on its argument unparenthesised, which breaks on
// the cast the generator writes before a std::string result.
#undef tolua_pushcppstring
#define tolua_pushcppstring(L, text) tolua_pushstring(L, (text).c_str())

// A delete or a collector gives up the script's reference to an engine object and deletes any
// other value (kit/script_deletion.h).
#undef Mtolua_delete
#define Mtolua_delete(value) engine2d::deleteBoundValue(value)

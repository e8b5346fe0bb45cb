#pragma once

#include <cstdint>

struct lua_State;
struct tolua_Error;

namespace engine2d
{
class SGObject;
}

// Reference tables between native objects and Lua, kept in the registry of a state:
//   "toluafix_refid_ptr_mapping"      object reference id -> object address (light userdata)
//   "toluafix_refid_type_mapping"     object reference id -> Lua type name of the first push
//   "toluafix_refid_function_mapping" handler id -> Lua function
// and the process-wide map from a native class's type-name hash to its Lua type name. These
// are the names the generated bindings call, so they stay outside the engine's namespace.
// Main thread only.

// Creates the three tables in the registry.
void toluafix_open_tables(lua_State* L);

// Puts the runtime's collector event, which every class metatable made afterwards gets as its
// __gc (and the common class, made before), behind a check of its argument: scripts may call __gc by hand with any value, and the
// stock event reads its first argument as a userdata block unchecked. Call after tolua_open,
// before any type is registered.
void toluafix_guard_collector(lua_State* L);

// Pushes the object as a usertype value. The Lua type is the one registered for the object's
// dynamic class, else typeName. On the first push (*scriptRefId is 0) the reference id becomes
// uniqueId and the id is recorded in both object tables; the userdata is rooted in
// "tolua_value_root" so the object keeps one Lua value, with its peer table, while it lives.
// Returns 0; pushes nil and returns -1 for a null object or id pointer, or when no usertype
// of that name is registered.
int toluafix_push_sgobject(lua_State* L, int uniqueId, int32_t* scriptRefId,
                           engine2d::SGObject* object, const char* typeName);

// Disarms the Lua value of a dying object: its table entries, its count of script-held
// references (kit/script_references.h) and its root go, its userdata keeps no pointer and its
// peer is reset. 0 on success, also for the value of an object that a
// script deleted (its box entry and pointer are gone already); -1 for id 0 or a missing type
// entry or userdata block, -2 for an unknown id, -3 when the userdata is gone from the box.
int toluafix_remove_sgobject(lua_State* L, int refId);

// Stores the function at the stack index under the next handler id (from 1, never reused) and
// returns the id; 0 when the value is not a function. The value stays on the stack.
int toluafix_store_function(lua_State* L, int index, int def);

// Pushes the function stored under the id, or nil.
void toluafix_push_function(lua_State* L, int handler);

// Forgets the function stored under the id; the id is not handed out again.
void toluafix_release_function(lua_State* L, int handler);

// Records the Lua type name for a class hash unless the hash has one already, and the hash
// for the name unless the name has one already.
void toluafix_register_type_name(uint32_t typeNameHash, const char* luaTypeName);

// The Lua type name registered for the hash, or null.
const char* toluafix_find_type_name(uint32_t typeNameHash);

// The Lua type name registered for the object's dynamic class, or null.
const char* toluafix_find_object_type_name(const engine2d::SGObject* object);

// The class hash registered for the Lua type name: whether there is one, and it in *hash.
bool toluafix_find_type_hash(const char* luaTypeName, uint32_t* hash);

// Argument checks with the tolua++ signature (type name "LUA_FUNCTION" or "LUA_TABLE").
// A failed function check reports the type "[not function]"; the table check is tolua++'s.
int toluafix_check_function_arg(lua_State* L, int index, const char* type, int def,
                                tolua_Error* error);
int toluafix_check_table_arg(lua_State* L, int index, const char* type, int def,
                             tolua_Error* error);

// Bindings that take a table read it from the stack at this index.
int toluafix_table_arg_index(lua_State* L, int index, int def);

// Test fixtures only: the next handler id is 1 again and the type-name maps are empty. Ids
// handed out before must no longer be in use.
void toluafix_reset_for_tests();

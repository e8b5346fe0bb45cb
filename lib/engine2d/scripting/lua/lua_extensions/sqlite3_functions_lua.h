#pragma once

struct lua_State;

namespace engine2d
{

// Adds create_function, create_aggregate and create_collation to the database objects, and
// creates the metatable of the context objects their functions receive.
void registerSqlite3FunctionMethods(lua_State* L);

} // namespace engine2d

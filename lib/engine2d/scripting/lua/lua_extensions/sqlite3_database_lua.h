#pragma once

struct lua_State;

namespace engine2d
{

// Creates the metatable of the sqlite3 module's database objects in the registry.
void registerSqlite3DatabaseType(lua_State* L);

} // namespace engine2d

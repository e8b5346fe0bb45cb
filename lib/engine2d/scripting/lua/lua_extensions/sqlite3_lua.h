#pragma once

struct lua_State;

namespace engine2d
{

// Open function of "lsqlite3": SQLite databases for the scripts with the lsqlite3 interface.
// Returns the module table, which it also stores in the global "sqlite3".
int openSqlite3Module(lua_State* L);

} // namespace engine2d

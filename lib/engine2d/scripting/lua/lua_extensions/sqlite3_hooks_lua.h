#pragma once

struct lua_State;
struct sqlite3;

namespace engine2d
{

// Adds the hook and handler methods to the database objects: commit_hook, rollback_hook,
// update_hook, progress_handler, busy_handler, busy_timeout and trace.
void registerSqlite3HookMethods(lua_State* L);

// Takes every hook and handler off the connection, before it closes: none may run then.
void removeSqlite3Hooks(sqlite3* connection);

} // namespace engine2d

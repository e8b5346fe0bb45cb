#pragma once

struct lua_State;

namespace engine2d
{

// Creates the metatable of the backup objects.
void registerSqlite3BackupType(lua_State* L);

// sqlite3.backup_init(target, target_name, source, source_name): an online backup object
// copying the source database into the target, or nil, the result code and the message.
int initSqlite3Backup(lua_State* L);

} // namespace engine2d

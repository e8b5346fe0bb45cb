/*
 * Reads the arguments of sqlite3 functions. The plain forms check the object's type, and the open
 * forms start from them and also refuse a handle whose inner pointer is null.
 */
#include "scripting/lua/lua_extensions/Sqlite3Args.h"

#include "scripting/lua/lua_extensions/sqlite3_handles.h"

namespace engine2d
{

Sqlite3Database* Sqlite3Args::database(int index) const
{
    return value<Sqlite3Database>(index, kSqlite3DatabaseType);
}

Sqlite3Database* Sqlite3Args::openDatabase(int index) const
{
    Sqlite3Database* handle = database(index);
    // A closed database is still an object of the right type, so only its null connection tells it
    // apart.
    if (handle->connection == nullptr)
    {
        failWith(index, "attempt to use a closed sqlite3 database");
    }
    return handle;
}

Sqlite3Statement* Sqlite3Args::statement(int index) const
{
    return value<Sqlite3Statement>(index, kSqlite3StatementType);
}

Sqlite3Statement* Sqlite3Args::openStatement(int index) const
{
    Sqlite3Statement* handle = statement(index);
    if (handle->statement == nullptr)
    {
        failWith(index, "attempt to use a finalized sqlite3 statement");
    }
    return handle;
}

void Sqlite3Args::expectFunction(int index) const
{
    if (!lua_isfunction(state(), index))
    {
        fail(index, "function");
    }
}

} // namespace engine2d

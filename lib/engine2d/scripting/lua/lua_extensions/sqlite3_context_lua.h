#pragma once

// The context object a script function receives: it sets the function's result and, for
// aggregates, keeps the data of one group between calls.
struct lua_State;
struct sqlite3_context;

namespace engine2d
{

// A context object's userdata. The SQLite context is set only while the script function runs:
// a context kept past its call can still give its data but no longer set a result.
struct Sqlite3Context
{
    sqlite3_context* context;
    // Calls of the aggregate's step function so far in this group.
    int stepCount;
};

void registerSqlite3ContextType(lua_State* L);

// Pushes a new context object for the SQLite context, whose user_data() is the value at
// userDataIndex.
Sqlite3Context* newSqlite3Context(lua_State* L, sqlite3_context* context, int userDataIndex);

// The context object at the index, or null for any other value.
Sqlite3Context* toSqlite3Context(lua_State* L, int index);

} // namespace engine2d

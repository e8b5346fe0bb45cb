// The cost per row of the scripts' sqlite3 module: inserts through prepare, bind, step and
// reset in one transaction, from Lua through the module and from C++ on the C API directly.
#include "scripting/lua/lua_extensions/sqlite3_lua.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>
#include <sqlite3.h>

namespace
{

constexpr int kRowCount = 100000;

// The Lua script below repeats this schema and the insert statement as literals, so a change here
// must be made there too or the two benchmarks stop doing the same work.
const char* const kSchema = "CREATE TABLE cards (id INTEGER, name TEXT, weight REAL)";
const char* const kInsert = "INSERT INTO cards VALUES (?, ?, ?)";

const char* const kLuaInserts = R"lua(
local sqlite3 = require("lsqlite3")
return function(rows)
    local db = assert(sqlite3.open_memory())
    db:exec("CREATE TABLE cards (id INTEGER, name TEXT, weight REAL)")
    db:exec("BEGIN")
    local insert = assert(db:prepare("INSERT INTO cards VALUES (?, ?, ?)"))
    for i = 1, rows do
        insert:bind(1, i)
        insert:bind(2, "card")
        insert:bind(3, i * 0.5)
        insert:step()
        insert:reset()
    end
    insert:finalize()
    db:exec("COMMIT")
    db:close()
end
)lua";

// Items are rows inserted.
void insertRowsFromLua(benchmark::State& state)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, engine2d::openSqlite3Module);
    // An entry in package.preload lets the script's require find the module without searching for
    // a file.
    lua_setfield(L, -2, "lsqlite3");
    // Empties the stack so that the function the chunk returns lands at index 1, where the timing
    // loop looks for it.
    lua_settop(L, 0);
    if (luaL_dostring(L, kLuaInserts) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    for (auto _ : state)
    {
        // lua_pcall consumes the function it calls, so a copy goes up each time and the original
        // stays at index 1.
        lua_pushvalue(L, 1);
        lua_pushinteger(L, kRowCount);
        if (lua_pcall(L, 1, 0, 0) != 0)
        {
            // The message belongs to the Lua state, so it is handed over before lua_close frees
            // it.
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRowCount);
    lua_close(L);
}
BENCHMARK(insertRowsFromLua)->Unit(benchmark::kMillisecond);

// The same inserts on the C API: the floor under the Lua figure.
void insertRowsFromC(benchmark::State& state)
{
    for (auto _ : state)
    {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        // Without an open transaction each insert would commit on its own, and the commits would
        // be timed as well.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
        for (int i = 1; i <= kRowCount; ++i)
        {
            sqlite3_bind_int64(insert, 1, i);
            sqlite3_bind_text(insert, 2, "card", -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, i * 0.5);
            sqlite3_step(insert);
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(insert);
        }
        // Finalized before the close, since sqlite3_close refuses a connection that still has
        // statements.
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRowCount);
}
BENCHMARK(insertRowsFromC)->Unit(benchmark::kMillisecond);

} // namespace

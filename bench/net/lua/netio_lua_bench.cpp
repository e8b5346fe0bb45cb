// The scripts' side of a frame: building a typed game message with the __NetIO_ functions
// and reading it back, as the scripts do once per message. Counts messages and their bytes.
#include "net/lua/netio_lua.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

namespace
{

// The stream is read in the order it was written, so read must mirror write call for call.
// message_bytes finds the size of one message by taking single bytes off until the read raises an
// error, which pcall turns into the end of the loop.
const char* const kScript = R"(
local cards = {}
for i = 1, 13 do cards[i] = i * 3 end
local function write(s)
    __NetIO_MarshalCompactUInt32(s, 30)
    __NetIO_MarshalInt32(s, 123456)
    __NetIO_MarshalString(s, "player name")
    __NetIO_MarshalFloat(s, 0.5)
    __NetIO_MarshalTableUInt8ToOctets(s, cards)
    __NetIO_MarshalCompactInt32(s, -77)
end
local function read(s)
    __NetIO_UnmarshalCompactUInt32(s)
    __NetIO_UnmarshalInt32(s)
    __NetIO_UnmarshalString(s)
    __NetIO_UnmarshalFloat(s)
    __NetIO_UnmarshalTableUInt8FromOctets(s)
    __NetIO_UnmarshalCompactInt32(s)
end
-- Writes and reads count messages; returns the bytes they took.
function round_trip(count)
    local id, s = __NetIO_TempOctetsBegin()
    for _ = 1, count do
        write(s)
    end
    for _ = 1, count do
        read(s)
    end
    __NetIO_TempOctetsEnd(id)
end
function message_bytes()
    local id, s = __NetIO_TempOctetsBegin()
    write(s)
    local bytes = 0
    while pcall(__NetIO_UnmarshalUInt8, s) do bytes = bytes + 1 end
    __NetIO_TempOctetsEnd(id)
    return bytes
end
)";

void BM_ScriptMessageRoundTrip(benchmark::State& state)
{
    constexpr int kMessages = 1000;
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    netio::registerNetIOModule(L);
    if (luaL_dostring(L, kScript) != 0)
    {
        // The text belongs to the Lua state, so it is handed over before the state is closed.
        state.SkipWithError(lua_tostring(L, -1));
        lua_close(L);
        return;
    }
    // Measured once, before timing starts, because each message has the same fields and values.
    lua_getglobal(L, "message_bytes");
    lua_call(L, 0, 1);
    const auto messageBytes = static_cast<int64_t>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    for (auto _ : state)
    {
        lua_getglobal(L, "round_trip");
        // A thousand messages per call spread the cost of entering Lua and of opening the
        // temporary octets.
        lua_pushinteger(L, kMessages);
        // Asks for no results, so the stack does not grow from one iteration to the next.
        if (lua_pcall(L, 1, 0, 0) != 0)
        {
            state.SkipWithError(lua_tostring(L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    // Each message's bytes count once, though they are both written and read.
    state.SetBytesProcessed(state.iterations() * kMessages * messageBytes);
    lua_close(L);
    netio::resetNetIOModule();
}
BENCHMARK(BM_ScriptMessageRoundTrip);

} // namespace

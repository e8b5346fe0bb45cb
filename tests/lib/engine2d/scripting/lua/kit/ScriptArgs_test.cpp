/*
 * Checks how ScriptArgs turns Lua arguments into C++ values and how it words its errors. The
 * probes are registered as Lua globals, convert one argument and push the result back, so one
 * table of expressions with expected text covers both conversions and failures.
 */
#include "scripting/lua/kit/ScriptArgs.h"

#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

namespace
{

using engine2d::ScriptArgs;

// Each probe converts its first argument one way and returns the result; errors name the
// function "probe" whatever global the script called.
int probeNumber(lua_State* L)
{
    lua_pushnumber(L, ScriptArgs(L, "probe").number(1));
    return 1;
}

int probeInt32(lua_State* L)
{
    // Out-of-range numbers wrap modulo 2^32 instead of clamping: 4294967295 comes back as -1.
    // Fractions are cut towards zero, -2.9 to -2, and infinity gives 0.
    lua_pushnumber(L, ScriptArgs(L, "probe").int32(1));
    return 1;
}

int probeUint32(lua_State* L)
{
    // Wraps like int32 but reads the bits as unsigned, so -1 gives 4294967295; NaN gives 0.
    lua_pushnumber(L, ScriptArgs(L, "probe").uint32(1));
    return 1;
}

int probeText(lua_State* L)
{
    size_t size = 0;
    const char* text = ScriptArgs(L, "probe").text(1, size);
    // Pushing with the size keeps bytes after an embedded zero, which lua_pushstring would drop.
    lua_pushlstring(L, text, size);
    return 1;
}

// An area's own word for a value it knows: tables are "a deck".
class DeckArgs : public ScriptArgs
{
public:
    using ScriptArgs::ScriptArgs;

protected:
    const char* describeValue(int index) const override
    {
        // Values other than tables keep the base wording, so deck(1, true) still reports a
        // boolean.
        return lua_istable(state(), index) ? "a deck" : ScriptArgs::describeValue(index);
    }
};

int probeDeck(lua_State* L)
{
    // Reading argument 2 shows that the error carries the index asked for, not a fixed 1.
    lua_pushnumber(L, DeckArgs(L, "probe").number(2));
    return 1;
}

TEST(ScriptArgs, ConvertsOrRaisesTheFixedArgumentError)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_register(L, "number", probeNumber);
    lua_register(L, "int32", probeInt32);
    lua_register(L, "uint32", probeUint32);
    lua_register(L, "text", probeText);
    lua_register(L, "deck", probeDeck);
    struct Case
    {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"number(2.5)", "2.5"},
        {"number('7')", "7"},
        {"number('x')", "error: eval:1: bad argument #1 to 'probe' (number expected, got string)"},
        {"number()", "error: eval:1: bad argument #1 to 'probe' (number expected, got no value)"},
        {"int32(4294967295)", "-1"},
        {"int32(-2.9)", "-2"},
        {"int32(1/0)", "0"},
        {"uint32(-1)", "4294967295"},
        {"uint32(0/0)", "0"},
        {"text(12)", "12"},
        {"text(nil)", "error: eval:1: bad argument #1 to 'probe' (string expected, got nil)"},
        {"deck(1, {})", "error: eval:1: bad argument #2 to 'probe' (number expected, got a deck)"},
        {"deck(1, true)",
         "error: eval:1: bad argument #2 to 'probe' (number expected, got boolean)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine2d_test::evalLua(L, c.expression), c.expected);
        // A value left behind, even by a raised error, would shift the indexes of the next case.
        EXPECT_EQ(lua_gettop(L), 0);
    }
    lua_close(L);
}

} // namespace

/*
 * Checks the class binder with a small native class whose traits supply a Lua name, a method table
 * and a factory. Register puts the class into a fresh state, a table of expressions is evaluated
 * against it, and a live count kept by constructor and destructor shows that collection deletes
 * the instances.
 */
#include "scripting/lua/Luna.h"

#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <stdexcept>
#include <string>

namespace
{

// A native class for the binder: a running total, counting the live instances.
class Tally
{
public:
    explicit Tally(double start) : m_total(start)
    {
        ++s_liveCount;
    }
    ~Tally()
    {
        --s_liveCount;
    }

    double add(double amount)
    {
        return m_total += amount;
    }

    static int s_liveCount;

private:
    double m_total;
};

int Tally::s_liveCount = 0;

int add(lua_State* L, Tally& tally)
{
    // Index 1 is the object itself, so the script's first argument is at 2.
    lua_pushnumber(L, tally.add(luaL_checknumber(L, 2)));
    return 1;
}

} // namespace

template <> struct engine2d::LunaTraits<Tally>
{
    static constexpr const char* kClassName = "Tally";
    static const Luna<Tally>::MethodEntry kMethods[];

    // Tally(start): nil for a negative start; "boom" throws.
    static Tally* construct(lua_State* L)
    {
        // lua_isstring is also true for a number, and lua_tostring then turns the slot into text:
        // Tally(2) compares "2" with "boom", and luaL_optnumber below converts the text back to 2.
        if (lua_isstring(L, 1) && std::string(lua_tostring(L, 1)) == "boom")
        {
            throw std::runtime_error("cannot make a tally");
        }
        const double start = luaL_optnumber(L, 1, 0);
        return start < 0 ? nullptr : new Tally(start);
    }
};

const engine2d::Luna<Tally>::MethodEntry engine2d::LunaTraits<Tally>::kMethods[] = {
    {"add", add},
    {nullptr, nullptr},
};

namespace
{

TEST(Luna, BindsAClassWithItsConstructorsMethodsAndCollection)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    engine2d::Luna<Tally>::Register(L);
    EXPECT_EQ(lua_gettop(L), 0);
    struct Case
    {
        const char* expression;
        const char* expected;
    };
    // Tally() falls back to a start of 0, so adding 1 gives 1. The factory's null result shows up
    // as nil, and its exception as a Lua error led by the class name.
    const Case cases[] = {
        {"Tally(2):add(3)", "5"},
        {"Tally:new(10):add(-1)", "9"},
        {"Tally():add(1)", "1"},
        {"tostring(Tally(1)):match('^Tally %(0x%x+%)$') ~= nil", "true"},
        {"getmetatable(Tally(1)) == Tally", "true"},
        {"Tally(-1)", "nil"},
        {"Tally('boom')", "error: eval:1: Tally: cannot make a tally"},
        {"select(2, pcall(Tally.add, {}, 1)):find('Tally expected', 1, true) ~= nil", "true"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine2d_test::evalLua(L, c.expression), c.expected);
    }
    // The collection runs before lua_close, which would finalise the remaining objects itself and
    // hide a missing collection.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(Tally::s_liveCount, 0) << "collected tallies are deleted";
    lua_close(L);
}

} // namespace

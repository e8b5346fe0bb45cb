/*
 * Checks three ways the binding kit exposes C++ to Lua: objects the script owns, handles that
 * retain an engine object, and tolua classes whose functions accept several argument shapes. Each
 * test registers its class in a fresh Lua state, evaluates expressions against expected text, and
 * then looks at lifetimes from the C++ side through live or retain counts. Native functions read
 * their arguments through ScriptArgs or ToluaArgs, which also raise the errors the cases compare.
 */
#include "scripting/lua/kit/binding_kit.h"

#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <tolua++.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

using namespace engine2d;

struct Case
{
    const char* expression;
    const char* expected;
};

// The cases run in order on one state, so they share its globals, and each must leave the stack as
// empty as it found it.
void expectCases(lua_State* L, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine2d_test::evalLua(L, c.expression), c.expected);
        EXPECT_EQ(lua_gettop(L), 0);
    }
}

// A running total that counts its live instances.
class Counter
{
public:
    explicit Counter(double start) : m_total(start)
    {
        ++s_liveCount;
    }
    ~Counter()
    {
        --s_liveCount;
    }
    double add(double amount)
    {
        return m_total += amount;
    }

    // Static because the counters are reachable only through Lua, whose collector decides when
    // they die; the count shows their deletion without a pointer to any of them.
    static int s_liveCount;

private:
    double m_total;
};

int Counter::s_liveCount = 0;

constexpr char kCounterClass[] = "Counter";

// Counter(start): a new counter; Counter() starts at 0, a negative start gives nil and
// "boom" throws.
int newCounter(lua_State* L)
{
    // A C++ exception must not travel through Lua's C frames, so runGuarded turns it into a Lua
    // error prefixed with the given name: "Counter: cannot make a counter".
    return runGuarded(
        L, "Counter",
        [L]
        {
            const ScriptArgs args(L, "Counter");
            // The type is tested first because lua_tostring gives null for an absent argument, and
            // a std::string cannot be built from null.
            if (lua_type(L, 1) == LUA_TSTRING && std::string(lua_tostring(L, 1)) == "boom")
            {
                throw std::runtime_error("cannot make a counter");
            }
            const double start = args.optInt32(1, 0);
            // An empty pointer is pushed as nil. Otherwise the userdata takes the counter over and
            // deletes it when collected.
            pushOwned(L, start < 0 ? nullptr : std::make_unique<Counter>(start), kCounterClass);
            return 1;
        });
}

int add(lua_State* L)
{
    // With no name given, errors use the one stored at registration, so a call through the local
    // "plus" still reports 'add'.
    const ScriptArgs args(L);
    // Raises unless argument 1 is a Counter, so the pointer can be used without a null check.
    Counter* counter = args.ownedSelf<Counter>(kCounterClass);
    lua_pushnumber(L, counter->add(args.number(2)));
    return 1;
}

const ScriptFunction kCounterMethods[] = {{"add", add}};

TEST(BindingKit, AnOwnedClassConstructsNamesItsErrorsAndDeletesWhatItCollects)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    // Besides the methods, this makes the class callable: Counter(10) and Counter:new(10) both
    // reach newCounter with 10 as argument 1.
    registerMetatableClass(L, {kCounterClass, MetatableKind::kOwned, kCounterMethods,
                               FunctionNaming::kNamed, nullptr, newCounter});
    EXPECT_EQ(lua_gettop(L), 0);
    expectCases(L, {
                       {"Counter(2):add(3)", "5"},
                       {"Counter:new(10):add(-1)", "9"},
                       {"Counter():add(1)", "1"},
                       {"Counter(-1)", "nil"},
                       {"tostring(Counter(1)):match('^Counter %(0x%x+%)$') ~= nil", "true"},
                       {"getmetatable(Counter(1)) == Counter", "true"},
                       {"Counter('boom')", "error: eval:1: Counter: cannot make a counter"},
                       // A renamed copy still names the function as registered.
                       {"(function() local plus = Counter.add; return plus(Counter(1), 'x') end)()",
                        "error: eval:1: bad argument #2 to 'add' (number expected, got string)"},
                       {"Counter.add({}, 1)",
                        "error: eval:1: bad argument #1 to 'add' (Counter expected, got table)"},
                   });
    // No script variable holds a counter any more, so a full collection must delete them all.
    // Checking before lua_close shows that the collector did it, not the closing state.
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(Counter::s_liveCount, 0) << "collected counters are deleted";
    lua_close(L);
    // A counter deleted a second time on closing would take the count below zero.
    EXPECT_EQ(Counter::s_liveCount, 0);
}

constexpr char kObjectHandle[] = "ObjectHandle";

int retains(lua_State* L)
{
    const ScriptArgs args(L, "retains");
    lua_pushnumber(L, args.handleSelf<SGObject>(kObjectHandle)->retainCount());
    return 1;
}

const ScriptFunction kHandleMethods[] = {{"retains", retains}};

TEST(BindingKit, AHandleKeepsItsEngineObjectRetainedUntilCollected)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    registerMetatableClass(L, {kObjectHandle, MetatableKind::kHandle, kHandleMethods});
    auto* object = new SGObject();
    pushHandle(L, object, kObjectHandle);
    lua_setglobal(L, "handle");
    // One reference comes from new, the other from the handle.
    EXPECT_EQ(object->retainCount(), 2u);
    expectCases(
        L, {
               {"handle:retains()", "2"},
               {"handle.retains(1)",
                "error: eval:1: bad argument #1 to 'retains' (ObjectHandle expected, got number)"},
           });
    // A name that is no handle class pushes nil: nothing would release what it retained.
    pushHandle(L, object, "NoSuchClass");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
    EXPECT_EQ(object->retainCount(), 2u);

    // The global was all that kept the handle alive; once it is cleared, the full collection runs
    // the handle's __gc.
    lua_pushnil(L);
    lua_setglobal(L, "handle");
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(object->retainCount(), 1u) << "the collected handle released its object";

    // A handle whose __gc a script ran holds nothing: a method on it raises the self error.
    pushHandle(L, object, kObjectHandle);
    lua_setglobal(L, "released");
    // select('#', ...) counts the results of __gc, so "0" means it returned nothing at all, not
    // even nil.
    expectCases(L, {{"select('#', getmetatable(released).__gc(released))", "0"},
                    {"released:retains()",
                     "error: eval:1: invalid 'self' in function 'retains' (the ObjectHandle was "
                     "freed)"}});
    EXPECT_EQ(object->retainCount(), 1u);
    // The object dies here while the emptied handle is still a global. Its finalizer runs again in
    // lua_close and must find nothing left to release.
    object->release();
    lua_close(L);
}

// Deck.create(count[, extra]) or Deck.create(name): two shapes of one tolua class function.
// The runtime takes a number for a string, so the number shape goes first.
int createDeck(lua_State* L)
{
    ToluaArgs args(L, "create");
    // The shape is walked from argument 1: the class table, a number, an optional number, then the
    // end of the arguments. Deck:create(1, 2, 3) fails it because a fourth argument follows.
    if (args.classTable("Deck").number().number(true).matches())
    {
        // An absent extra counts as 0, so 20 gives "20 cards" and 20 with 12 gives "32 cards".
        lua_pushfstring(L, "%d cards", args.int32At(2) + args.int32At(3, 0));
        return 1;
    }
    // next() starts a new shape at the first argument again; without it the walk would go on from
    // where the number shape stopped.
    if (args.next().classTable("Deck").string().matches())
    {
        lua_pushfstring(L, "named %s", args.textAt(2));
        return 1;
    }
    // The error describes the last shape tried. For Deck:create(1, 2, 3) the string shape accepts
    // 1 as text and then finds 2 where it expects the end, hence "argument #3".
    return args.fail();
}

const ScriptFunction kDeckFunctions[] = {{"create", createDeck}};
const ScriptConstant kDeckConstants[] = {{"kFullDeck", 52}};
const ToluaType kDeckTypes[] = {{"Deck", typeid(SGObject)}};

TEST(BindingKit, AToluaClassTriesItsShapesInOrderAndRaisesTheRuntimesError)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    tolua_module(L, nullptr, 0);
    tolua_beginmodule(L, nullptr);
    declareToluaTypes(L, kDeckTypes);
    registerToluaClass(L, {"Deck", "", nullptr, kDeckFunctions, kDeckConstants});
    tolua_endmodule(L);
    // Drops whatever the set-up left, as expectCases requires an empty stack.
    lua_settop(L, 0);
    expectCases(L,
                {
                    {"Deck:create('trumps')", "named trumps"},
                    {"Deck:create(20)", "20 cards"},
                    {"Deck:create(20, 12)", "32 cards"},
                    {"Deck.kFullDeck", "52"},
                    {"Deck:create({})", "error: eval:1: error in function 'create'.\n     argument "
                                        "#2 is 'table'; 'string' expected.\n"},
                    {"Deck:create(1, 2, 3)", "error: eval:1: error in function 'create'.\n     "
                                             "argument #3 is 'number'; '[no object]' expected.\n"},
                });
    lua_close(L);
}

} // namespace

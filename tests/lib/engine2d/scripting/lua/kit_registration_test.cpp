/*
 * Checks how the kit puts native functions into library tables and class metatables, and under
 * which name they report errors. The fixture gives each test a new Lua state with the standard
 * libraries; registration runs through the C++ calls, and the results are read back through
 * scripts and stack checks.
 */
#include "scripting/lua/kit/class_registration.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/kit/script_functions.h"

#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>

namespace
{

using engine2d::FunctionNaming;
using engine2d::ScriptFunction;

int answer(lua_State* L)
{
    lua_pushnumber(L, 42);
    return 1;
}

// Raises naming the function as registered.
int refuse(lua_State* L)
{
    // functionName reads the name stored by kNamed registration, so this function suits only
    // tables registered that way when its error is wanted.
    return luaL_error(L, "%s refused", engine2d::functionName(L));
}

const ScriptFunction kLibraryFunctions[] = {{"answer", answer}, {"refuse", refuse}};

class KitRegistration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    void TearDown() override
    {
        lua_close(L);
    }

    lua_State* L = nullptr;
};

TEST_F(KitRegistration, LibraryFunctionsJoinTheLoadedTableOrANewOne)
{
    // The loaded table wins over a global of the same name, as for the standard libraries.
    ASSERT_EQ(luaL_dostring(L, "saved_string = string; string = {}"), 0);
    // The global "string" is now an empty table, so the functions can reach saved_string only
    // through package.loaded.
    engine2d::registerLibrary(L, LUA_STRLIBNAME, kLibraryFunctions, FunctionNaming::kNamed);
    lua_getglobal(L, "saved_string");
    // The global just pushed is at -1 and the table registerLibrary left is at -2.
    EXPECT_TRUE(lua_rawequal(L, -1, -2)) << "the library table stays on the stack";
    lua_pop(L, 2);
    EXPECT_EQ(engine2d_test::evalLua(L, "saved_string.answer()"), "42");
    EXPECT_EQ(engine2d_test::evalLua(L, "string.answer"), "nil");
    // pcall receives a bare function value, so the name can come only from registration. As pcall
    // is itself a C function, luaL_error puts no script position in front.
    EXPECT_EQ(engine2d_test::evalLua(L, "select(2, pcall(saved_string.refuse))"), "refuse refused");

    // No "deck" is loaded yet, so a new table is made and stored both as a global and in
    // package.loaded.
    engine2d::registerLibrary(L, "deck", kLibraryFunctions);
    EXPECT_EQ(lua_gettop(L), 1);
    lua_pop(L, 1);
    EXPECT_EQ(engine2d_test::evalLua(L, "deck.answer()"), "42");
    EXPECT_EQ(engine2d_test::evalLua(L, "package.loaded.deck == deck"), "true");

    ASSERT_EQ(luaL_dostring(L, "card = 7"), 0);
    // The call is wrapped in a function for lua_pcall because an error raised outside a protected
    // call makes Lua panic and ends the process.
    lua_pushcfunction(L,
                      [](lua_State* state)
                      {
                          engine2d::registerLibrary(state, "card", kLibraryFunctions);
                          return 0;
                      });
    ASSERT_NE(lua_pcall(L, 0, 0, 0), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "name conflict for module 'card'");
}

TEST_F(KitRegistration, MethodsAddedLaterReachEveryObjectOfTheClass)
{
    const ScriptFunction methods[] = {{"answer", answer}};
    engine2d::registerMetatableClass(
        L, {"Card", engine2d::MetatableKind::kValue, methods, FunctionNaming::kPlain});
    const ScriptFunction laterMethods[] = {{"refuse", refuse}};
    // The naming is chosen per call: these methods are named although the class was registered
    // with plain ones.
    engine2d::addMetatableClassMethods(L, "Card", laterMethods, FunctionNaming::kNamed);
    // An unknown class is ignored: nothing stays on the stack, and the last check finds no entry
    // made for it in the registry.
    engine2d::addMetatableClassMethods(L, "NoSuchClass", laterMethods);
    EXPECT_EQ(lua_gettop(L), 0);

    engine2d::pushValue(L, 3, "Card");
    lua_setglobal(L, "card");
    EXPECT_EQ(engine2d_test::evalLua(L, "card:answer()"), "42");
    EXPECT_EQ(engine2d_test::evalLua(L, "select(2, pcall(card.refuse))"), "refuse refused");
    EXPECT_EQ(engine2d_test::evalLua(L, "debug.getregistry().NoSuchClass"), "nil");
}

} // namespace

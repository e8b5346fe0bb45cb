/*
 * Checks that a tolua class registered with named closures reports the registered function name in
 * its errors, whatever variable the script called it through.
 */
#include "scripting/lua/kit/class_registration.h"

#include "scripting/lua/kit/ToluaArgs.h"
#include "support/lua/lua_eval.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <tolua++.h>

namespace
{

using namespace engine2d;

// Probe:twice(n): 2n; errors name "twice" through the class's named closures.
int twice(lua_State* L)
{
    // The null name makes the closure's name count; a name passed here would hide whether
    // registration stored one.
    ToluaArgs args(L, nullptr);
    // The colon call puts the class table at argument 1 and n at argument 2. require() raises on a
    // mismatch, so numberAt below reads a checked value.
    args.classTable("Probe").number().require();
    lua_pushnumber(L, 2 * args.numberAt(2));
    return 1;
}

const ScriptFunction kProbeFunctions[] = {{"twice", twice}};
const ScriptConstant kProbeConstants[] = {{"kLimit", 8}};

TEST(ToluaClassRegistration, NamedFunctionsReportTheirRegisteredName)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    tolua_open(L);
    tolua_usertype(L, "Probe");
    tolua_module(L, nullptr, 0);
    // A null module name opens the global table, so scripts reach Probe without a prefix.
    tolua_beginmodule(L, nullptr);
    registerToluaClass(
        L, {"Probe", "", nullptr, kProbeFunctions, kProbeConstants, FunctionNaming::kNamed});
    tolua_endmodule(L);
    ASSERT_EQ(lua_gettop(L), 0);

    struct Case
    {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"Probe:twice(4)", "8"},
        {"Probe.kLimit", "8"},
        {"(function() local alias = Probe.twice; return alias(Probe, 'x') end)()",
         "error: eval:1: error in function 'twice'.\n     argument #2 is 'string'; 'number' "
         "expected.\n"},
        {"Probe.twice({})",
         "error: eval:1: error in function 'twice'.\n     argument #1 is 'table'; "
         "'Probe' expected.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine2d_test::evalLua(L, c.expression), c.expected);
    }
    lua_close(L);
}

} // namespace

/*
 * Exposes the process-wide random generator to Lua as global functions. Each wrapper reads its
 * argument if it has one, calls the shared generator and returns how many results it pushed: none
 * for seeding, one for the rest.
 */
#include "app/lua/random_lua.h"

#include "app/RandomGenerator.h"
#include "scripting/lua/kit/binding_kit.h"

namespace app
{

namespace
{

RandomGenerator& generator()
{
    return RandomGenerator::shared();
}

int randomSeed(lua_State* L)
{
    // The state is shared by the whole process, so seeding here restarts the sequence for every
    // other user of the generator too.
    generator().setSeed(engine2d::ScriptArgs(L).number(1));
    return 0;
}

int randomInt(lua_State* L)
{
    lua_pushnumber(L, generator().nextInt());
    return 1;
}

int randomIntWithLimit(lua_State* L)
{
    const double bound = engine2d::ScriptArgs(L).number(1);
    lua_pushnumber(L, generator().nextIntWithLimit(bound));
    return 1;
}

int randomLong(lua_State* L)
{
    // A double holds integers exactly only up to 2^53, so larger results reach the script rounded.
    lua_pushnumber(L, static_cast<lua_Number>(generator().nextLong()));
    return 1;
}

int randomBoolean(lua_State* L)
{
    lua_pushboolean(L, generator().nextBoolean() ? 1 : 0);
    return 1;
}

int randomFloat(lua_State* L)
{
    lua_pushnumber(L, generator().nextFloat());
    return 1;
}

int randomDouble(lua_State* L)
{
    lua_pushnumber(L, generator().nextDouble());
    return 1;
}

const engine2d::ScriptFunction kFunctions[] = {
    {"random_seed", randomSeed},
    {"random_int", randomInt},
    {"random_int_with_limit", randomIntWithLimit},
    {"random_long", randomLong},
    {"random_boolean", randomBoolean},
    {"random_float", randomFloat},
    {"random_double", randomDouble},
};

} // namespace

// Errors name each function as registered, whatever global a script calls it through.
int registerRandomFunctions(lua_State* L)
{
    engine2d::setGlobalFunctions(L, kFunctions, engine2d::FunctionNaming::kNamed);
    return 0;
}

} // namespace app

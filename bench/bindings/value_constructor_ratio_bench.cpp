// A value made by a script through its class's bound class call (SGRect(x, y, w, h)) against
// the hand-written constructor that makes the same userdata (hand_written_value_functions.h),
// for every class-call form of every value type the kit holds inline, alternately in each
// iteration (lua_loops.h: "ratio" is the bound side's time over the hand-written one's).
// Both make values of the same size, so the collector's steps fall to both alike, as they do in
// a game.
#include "core/actions/sg_bezier_config.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/sg_color.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGRect.h"
#include "core/textures/SGTexture2D.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/hand_written_value_functions.h"
#include "support/lua_loops.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>

using namespace engine2d;
using namespace engine2d_bench;

namespace
{

constexpr int kValuesPerLoop = 10000;

// The hand-written constructor as the global "hand", with the metatable of the value type (and
// of the source type) as upvalues.
void setHand(lua_State* L, lua_CFunction function, const char* valueType,
             const char* sourceType = nullptr)
{
    luaL_getmetatable(L, valueType);
    if (sourceType != nullptr)
    {
        luaL_getmetatable(L, sourceType);
    }
    lua_pushcclosure(L, function, sourceType != nullptr ? 2 : 1);
    lua_setglobal(L, "hand");
}

// bound: the class call, with i the loop's counter and `kept` a value made by `setup`; the
// same arguments go to the hand-written constructor `install` publishes as hand(...).
void valueAgainstHandWritten(benchmark::State& state, void (*install)(lua_State*),
                             const std::string& setup, const std::string& bound,
                             const std::string& arguments)
{
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    install(L);
    const std::string script = "local kept = " + setup + "\n" +
                               "function bound(n)\n for i = 1, n do local value = " + bound + "(" +
                               arguments + ") end\nend\n" +
                               "function baseline(n)\n for i = 1, n do local value = hand(" +
                               arguments + ") end\nend\n";
    if (luaL_dostring(L, script.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
    }
    else
    {
        runBoundAgainstBaseline(state, L, kValuesPerLoop, Garbage::kLeftToCollector);
    }
    lua_settop(L, 0);
    for (const char* name : {"bound", "baseline", "hand"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// The class call from numbers (count of them: the arguments).
#define VALUE_FROM_NUMBERS(Value, count, arguments)                                                \
    BENCHMARK_CAPTURE(                                                                             \
        valueAgainstHandWritten, Value##_##count,                                                  \
        [](lua_State* L) { setHand(L, handNewValue<Value, count>, #Value); }, "nil", #Value,       \
        arguments)
// The class call from a value of Source, made by the Lua expression source.
#define VALUE_FROM_VALUE(Value, Source, source)                                                    \
    BENCHMARK_CAPTURE(                                                                             \
        valueAgainstHandWritten, Value##_of_##Source,                                              \
        [](lua_State* L) { setHand(L, handConvertValue<Value, Source>, #Value, #Source); },        \
        source, #Value, "kept")

} // namespace

VALUE_FROM_NUMBERS(SGRect, 4, "0, 0, i, 1");
// The named form, which finds new_local in the class table and enters the constructors' chain.
BENCHMARK_CAPTURE(
    valueAgainstHandWritten, SGRect_new_local_4,
    [](lua_State* L) { setHand(L, handNewValue<SGRect, 4>, "SGRect"); }, "nil", "SGRect:new_local",
    "0, 0, i, 1");
VALUE_FROM_VALUE(SGRect, SGRect, "SGRect(1, 2, 3, 4)");
VALUE_FROM_NUMBERS(SGRect, 0, "");
VALUE_FROM_NUMBERS(SGPoint, 2, "i, 1");
VALUE_FROM_VALUE(SGPoint, SGPoint, "SGPoint(1, 2)");
VALUE_FROM_VALUE(SGPoint, SGSize, "SGSize(1, 2)");
VALUE_FROM_NUMBERS(SGPoint, 0, "");
VALUE_FROM_NUMBERS(SGSize, 2, "i, 1");
VALUE_FROM_VALUE(SGSize, SGSize, "SGSize(1, 2)");
VALUE_FROM_VALUE(SGSize, SGPoint, "SGPoint(1, 2)");
VALUE_FROM_NUMBERS(SGSize, 0, "");
VALUE_FROM_NUMBERS(sgColor3B, 0, "");
VALUE_FROM_NUMBERS(sgColor4B, 0, "");
VALUE_FROM_NUMBERS(sgColor4F, 0, "");
VALUE_FROM_NUMBERS(sgBlendFunc, 0, "");
VALUE_FROM_NUMBERS(sgBezierConfig, 0, "");
VALUE_FROM_NUMBERS(sgTexParams, 0, "");

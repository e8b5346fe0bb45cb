// A bound call against a hand-written lua_CFunction in the same run. The bound side calls the
// generated wrappers: the Engine2d ones on a sprite, whose methods sit in SGNode, a base of its
// class, and on a node's camera, and the Studio ones on a loading bar, its own setPercent and
// getPercent and the isEnabled of its base Widget; and the hand-written module functions of a
// physics body and a gui widget. The baseline calls minimal functions on a userdata holding the
// same object, whose metatable's __index is a plain table of those functions; each checks self by
// metatable identity and its arguments as numbers, and gives its results as the bound function
// does: numbers, or a value of the engine's value types, a new copy the collector frees or a view
// of the object's own; a loop making copies ends with a full collection, so that each side pays for
// its own garbage. Both loops run alternately in each iteration, and the counter "ratio" is the
// bound loops' CPU time over the baseline loops' (1.0 means as fast), which holds on a busy machine
// where a single rate would not; "bound_ns" and "baseline_ns" are each side's CPU time per call.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/config/SGCamera.h"
#include "core/image/png_writer.h"
#include "core/textures/SGTextureCache.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/ui/widgets/LoadingBar.h"
#include "gui/lua/gui_lua.h"
#include "gui/widget/Widget.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/ownership.h"
#include "support/hand_written_node_functions.h"
#include "support/headless_bench_gl.h"
#include "support/lua_loops.h"
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d_bench;

namespace
{

constexpr int kCallsPerLoop = 10000;

int handSetPercent(lua_State* L)
{
    handCheckedSelf<ui::LoadingBar>(L)->setPercent(static_cast<int>(luaL_checknumber(L, 2)));
    return 0;
}

int handGetPercent(lua_State* L)
{
    lua_pushinteger(L, handCheckedSelf<ui::LoadingBar>(L)->getPercent());
    return 1;
}

int handIsEnabled(lua_State* L)
{
    lua_pushboolean(L, handCheckedSelf<ui::LoadingBar>(L)->isEnabled());
    return 1;
}

// A new copy of a value type, which Lua owns, as a bound getter by value gives it.
template <typename Value> int pushCopy(lua_State* L, const Value& value, const char* type)
{
    pushToluaOwned(L, new Value(value), type);
    return 1;
}

int handGetPositionInSGPoint(lua_State* L)
{
    return pushCopy(L, handCheckedNode(L)->getPosition(), "SGPoint");
}

int handGetContentSize(lua_State* L)
{
    return pushCopy(L, handCheckedNode(L)->getContentSize(), "SGSize");
}

int handBoundingBox(lua_State* L)
{
    return pushCopy(L, handCheckedNode(L)->boundingBox(), "SGRect");
}

// A view of the node's own colour, as a bound getter returning a const reference gives.
int handGetColor(lua_State* L)
{
    tolua_pushusertype(L, const_cast<sgColor3B*>(&handCheckedNode(L)->getColor()),
                       "const sgColor3B");
    return 1;
}

// Three numbers from three required placeholders, as the camera's getters take them.
int handGetEyeXYZ(lua_State* L)
{
    SGCamera* camera = handCheckedSelf<SGCamera>(L);
    auto x = static_cast<float>(luaL_checknumber(L, 2));
    auto y = static_cast<float>(luaL_checknumber(L, 3));
    auto z = static_cast<float>(luaL_checknumber(L, 4));
    camera->getEyeXYZ(&x, &y, &z);
    lua_pushnumber(L, x);
    lua_pushnumber(L, y);
    lua_pushnumber(L, z);
    return 3;
}

int handBodyGetPosition(lua_State* L)
{
    const SGPoint position = handCheckedSelf<SGPhysicsBody>(L)->getPosition();
    return pushPair(L, position.x, position.y);
}

gui::Widget* handCheckedWidget(lua_State* L)
{
    return static_cast<gui::Widget*>(handCheckedSelf<SGObject>(L));
}

int handWidgetGetPosition(lua_State* L)
{
    const SGPoint position = handCheckedWidget(L)->getPosition(true);
    return pushPair(L, position.x, position.y);
}

int handWidgetGetSize(lua_State* L)
{
    const SGSize size = handCheckedWidget(L)->getSize(true);
    return pushPair(L, size.width, size.height);
}

// What a case calls: the Lua expression that makes the bound object (IMAGE names a small image
// file), the hand-written twins of the functions the loop calls, and the module to open first
// when the engine's stack has none of the object's class.
struct Subject
{
    const char* create;
    std::vector<luaL_Reg> functions;
    int (*openModule)(lua_State*) = nullptr;
};

const Subject kSprite{"SGSprite:create(IMAGE)",
                      {{"setPosition", handSetPosition},
                       {"getPositionX", handGetPositionX},
                       {"getPosition", handGetPosition},
                       {"getPositionInSGPoint", handGetPositionInSGPoint},
                       {"getContentSize", handGetContentSize},
                       {"boundingBox", handBoundingBox},
                       {"getColor", handGetColor}}};
const Subject kCamera{"SGSprite:create(IMAGE):getCamera()", {{"getEyeXYZ", handGetEyeXYZ}}};
const Subject kPhysicsBody{"SGPhysicsWorld:create(0, -100):createCircleBody(1, 10)",
                           {{"getPosition", handBodyGetPosition}}};
const Subject kGuiWidget{"gui.createWidget()",
                         {{"getPosition", handWidgetGetPosition}, {"getSize", handWidgetGetSize}},
                         registerGuiModule};
const Subject kLoadingBar{
    "LoadingBar:create()",
    {{"setPercent", handSetPercent}, {"getPercent", handGetPercent}, {"isEnabled", handIsEnabled}}};

// Publishes the global makeHand(object): a userdata holding the bound object's native pointer
// whose metatable's __index is the table of hand-written functions.
int makeHand(lua_State* L)
{
    void* object = *static_cast<void**>(lua_touserdata(L, 1));
    *static_cast<void**>(lua_newuserdata(L, sizeof(void*))) = object;
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setmetatable(L, -2);
    return 1;
}

void installHandWritten(lua_State* L, const std::vector<luaL_Reg>& functions)
{
    lua_newtable(L);
    const int metatable = lua_gettop(L);
    lua_newtable(L);
    for (const luaL_Reg& entry : functions)
    {
        lua_pushstring(L, entry.name);
        lua_pushvalue(L, metatable);
        lua_pushcclosure(L, entry.func, 1);
        lua_rawset(L, -3);
    }
    lua_setfield(L, metatable, "__index");
    lua_pushcclosure(L, makeHand, 1);
    lua_setglobal(L, "makeHand");
}

// BODY is the loop body over `target`, which is the bound object in bound(n) and the
// hand-written twin in baseline(n).
void boundAgainstBaseline(benchmark::State& state, const Subject& subject, const std::string& body,
                          Garbage garbage = Garbage::kLeftToCollector)
{
    SGDirector* director = directorOnHeadlessView(64, 64);
    // An image file of this run's own: runs at the same time each write theirs.
    const TemporaryFile image("engine2d_bound_call_ratio_", ".png");
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    if (director == nullptr || image.getPath().empty() ||
        !writePngRgba8(image.getPath(), pixels.data(), 4, 4))
    {
        state.SkipWithError("no headless GL surface or no image");
        return;
    }
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    if (subject.openModule != nullptr)
    {
        subject.openModule(L);
    }
    installHandWritten(L, subject.functions);
    const std::string setup =
        "local IMAGE = [[" + image.getPath() + "]]\n" + "local object = " + subject.create + "\n" +
        "local hand = makeHand(object)\n" + "function bound(n)\n local target = object\n" + body +
        "end\n" + "function baseline(n)\n local target = hand\n" + body + "end\n";
    if (luaL_dostring(L, setup.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
    }
    else
    {
        runBoundAgainstBaseline(state, L, kCallsPerLoop, garbage);
    }
    lua_settop(L, 0);
    for (const char* name : {"bound", "baseline", "makeHand"})
    {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_gc(L, LUA_GCCOLLECT, 0);
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
    SGTextureCache::purgeSharedTextureCache();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// Items are bound calls (each paired with a baseline call).
BENCHMARK_CAPTURE(boundAgainstBaseline, setPosition, kSprite,
                  " for i = 1, n do target:setPosition(i, i) end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, getPositionX, kSprite,
                  " local sum = 0\n for i = 1, n do sum = sum + target:getPositionX() end\n");
// The loop body summing the two numbers the method gives.
std::string twoNumbersLoop(const std::string& method)
{
    return " local sum = 0\n for i = 1, n do local a, b = target:" + method +
           "() sum = sum + a + b end\n";
}

// Getters of several values: numbers through placeholders, then values of each kind.
BENCHMARK_CAPTURE(boundAgainstBaseline, getPosition, kSprite, twoNumbersLoop("getPosition"));
BENCHMARK_CAPTURE(boundAgainstBaseline, getEyeXYZ, kCamera,
                  " local sum = 0\n"
                  " for i = 1, n do local x, y, z = target:getEyeXYZ(0, 0, 0) sum = sum + z end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, getPositionInSGPoint, kSprite,
                  " for i = 1, n do local point = target:getPositionInSGPoint() end\n",
                  Garbage::kCollectedPerLoop);
BENCHMARK_CAPTURE(boundAgainstBaseline, getContentSize, kSprite,
                  " for i = 1, n do local size = target:getContentSize() end\n",
                  Garbage::kCollectedPerLoop);
BENCHMARK_CAPTURE(boundAgainstBaseline, boundingBox, kSprite,
                  " for i = 1, n do local rect = target:boundingBox() end\n",
                  Garbage::kCollectedPerLoop);
BENCHMARK_CAPTURE(boundAgainstBaseline, getColor, kSprite,
                  " for i = 1, n do local color = target:getColor() end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, physicsGetPosition, kPhysicsBody,
                  twoNumbersLoop("getPosition"));
BENCHMARK_CAPTURE(boundAgainstBaseline, guiGetPosition, kGuiWidget, twoNumbersLoop("getPosition"));
BENCHMARK_CAPTURE(boundAgainstBaseline, guiGetSize, kGuiWidget, twoNumbersLoop("getSize"));
BENCHMARK_CAPTURE(boundAgainstBaseline, studioSetPercent, kLoadingBar,
                  " for i = 1, n do target:setPercent(i % 100) end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, studioGetPercent, kLoadingBar,
                  " local sum = 0\n for i = 1, n do sum = sum + target:getPercent() end\n");
BENCHMARK_CAPTURE(boundAgainstBaseline, studioIsEnabled, kLoadingBar,
                  " local count = 0\n"
                  " for i = 1, n do if target:isEnabled() then count = count + 1 end end\n");

} // namespace

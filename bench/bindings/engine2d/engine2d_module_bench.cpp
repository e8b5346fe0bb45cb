#include "core/actions/sg_bezier_config.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/sg_color.h"
#include "core/image/png_writer.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/node/SGNode.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/hand_written_node_functions.h"
#include "support/hand_written_value_functions.h"
#include "support/headless_bench_gl.h"
#include "support/lua_loops.h"
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d_bench;

namespace
{

constexpr int kCallsPerRun = 10000;

// A loop of kCallsPerRun calls run by the Lua engine, defined by the setup script as the
// global loop(n). Objects the setup makes stay alive in the autorelease pool, which no frame
// drains here. Items are calls.
void runLoop(benchmark::State& state, const char* setup)
{
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    runLoopGlobal(state, L, setup, kCallsPerRun);
    SGAutoreleasePoolManager::purgeSharedManager();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
}

// node:setPosition(x, y) through the generated binding, against the same loop calling a plain
// Lua function of the same shape.
void nodeSetPositionFromLua(benchmark::State& state)
{
    runLoop(state, "local node = SGNode:create()\n"
                   "function loop(n)\n"
                   "    for i = 1, n do node:setPosition(i, i) end\n"
                   "end\n");
}
BENCHMARK(nodeSetPositionFromLua);

// The same work through minimal hand-written functions (hand_written_node_functions.h), added
// to the node's class beside the bound ones: what a bound call is measured against.
const char* const kHandWrittenSetup = "local node = SGNode:create()\n";

void installHandWritten(lua_State* L)
{
    luaL_getmetatable(L, "SGNode");
    for (const luaL_Reg& entry : {luaL_Reg{"handSetPosition", handSetPosition},
                                  luaL_Reg{"handSetRotation", handSetRotation},
                                  luaL_Reg{"handGetPosition", handGetPosition}})
    {
        lua_pushstring(L, entry.name);
        lua_pushvalue(L, -2);
        lua_pushcclosure(L, entry.func, 1);
        lua_rawset(L, -3);
    }
    lua_pop(L, 1);
}

void runNodeLoop(benchmark::State& state, const std::string& body)
{
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    installHandWritten(engine->getLuaStack()->getLuaState());
    runLoop(state,
            (std::string(kHandWrittenSetup) + "function loop(n)\n" + body + "end\n").c_str());
}

// Each bound form beside its hand-written twin; the failed call matches no form of the chain
// and raises its argument error.
BENCHMARK_CAPTURE(runNodeLoop, boundSetPosition, "for i = 1, n do node:setPosition(i, i) end\n");
BENCHMARK_CAPTURE(runNodeLoop, handWrittenSetPosition,
                  "for i = 1, n do node:handSetPosition(i, i) end\n");
BENCHMARK_CAPTURE(runNodeLoop, boundSetRotation, "for i = 1, n do node:setRotation(i) end\n");
BENCHMARK_CAPTURE(runNodeLoop, handWrittenSetRotation,
                  "for i = 1, n do node:handSetRotation(i) end\n");
BENCHMARK_CAPTURE(runNodeLoop, boundGetPosition,
                  "for i = 1, n do local x, y = node:getPosition() end\n");
BENCHMARK_CAPTURE(runNodeLoop, handWrittenGetPosition,
                  "for i = 1, n do local x, y = node:handGetPosition() end\n");
BENCHMARK_CAPTURE(runNodeLoop, boundFailedOverload,
                  "local set = node.setPosition\nfor i = 1, n do pcall(set, node, 'x') end\n");
BENCHMARK_CAPTURE(runNodeLoop, handWrittenFailedCall,
                  "local set = node.handSetPosition\nfor i = 1, n do pcall(set, node, 'x') end\n");

// A hand-written value function (hand_written_value_functions.h) as a global, with the
// metatable of its value type as upvalue 1 (and of the class of self as upvalue 2, when given).
void setHandWrittenGlobal(lua_State* L, const char* name, lua_CFunction function,
                          const char* valueType, const char* selfType = nullptr)
{
    if (selfType != nullptr)
    {
        luaL_getmetatable(L, selfType);
    }
    luaL_getmetatable(L, valueType);
    lua_pushcclosure(L, function, selfType != nullptr ? 2 : 1);
    lua_setglobal(L, name);
}

void installHandWrittenValues(lua_State* L)
{
    setHandWrittenGlobal(L, "handNewRect", handNewValue<SGRect, 4>, "SGRect");
    setHandWrittenGlobal(L, "handCopyRect", handCopyValue<SGRect>, "SGRect");
    setHandWrittenGlobal(L, "handNewPoint", handNewValue<SGPoint, 2>, "SGPoint");
    setHandWrittenGlobal(L, "handCopyPoint", handCopyValue<SGPoint>, "SGPoint");
    setHandWrittenGlobal(L, "handNewSize", handNewValue<SGSize, 2>, "SGSize");
    setHandWrittenGlobal(L, "handNewColor3B", handNewValue<sgColor3B, 0>, "sgColor3B");
    setHandWrittenGlobal(L, "handNewNativeColor3B", handNewNativeColor3B, "sgColor3B");
    setHandWrittenGlobal(L, "handNewColor4B", handNewValue<sgColor4B, 0>, "sgColor4B");
    setHandWrittenGlobal(L, "handNewColor4F", handNewValue<sgColor4F, 0>, "sgColor4F");
    setHandWrittenGlobal(L, "handNewBlendFunc", handNewValue<sgBlendFunc, 0>, "sgBlendFunc");
    setHandWrittenGlobal(L, "handNewBezierConfig", handNewValue<sgBezierConfig, 0>,
                         "sgBezierConfig");
    setHandWrittenGlobal(L, "handNewTexParams", handNewValue<sgTexParams, 0>, "sgTexParams");
    setHandWrittenGlobal(L, "handGetTextureRect", handGetTextureRect, "SGRect", "SGSprite");
}

// Values the loops copy, made once by the setup.
const char* const kValueSetup = "local keptRect = SGRect(1, 2, 3, 4)\n"
                                "local keptPoint = SGPoint(1, 2)\n";

void runValueLoop(benchmark::State& state, const std::string& body)
{
    installHandWrittenValues(SGLuaEngine::sharedEngine()->getLuaStack()->getLuaState());
    runLoop(state, (std::string(kValueSetup) + "function loop(n)\n" + body + "end\n").c_str());
}

// A value made alone, allocation and collection included: through each form of each value
// type's bound constructor (the class call, new_local, new with its delete, the copy), and
// through the hand-written constructor that makes the same userdata, each hand-written row
// after the bound rows it measures.
BENCHMARK_CAPTURE(runValueLoop, boundNewRect,
                  "for i = 1, n do local rect = SGRect(0, 0, i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewLocalRect,
                  "for i = 1, n do local rect = SGRect:new_local(0, 0, i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewRect,
                  "for i = 1, n do local rect = handNewRect(0, 0, i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundCopyRect,
                  "for i = 1, n do local rect = SGRect(keptRect) end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenCopyRect,
                  "for i = 1, n do local rect = handCopyRect(keptRect) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewPoint, "for i = 1, n do local point = SGPoint(i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewPoint,
                  "for i = 1, n do local point = handNewPoint(i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundCopyPoint,
                  "for i = 1, n do local point = SGPoint(keptPoint) end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenCopyPoint,
                  "for i = 1, n do local point = handCopyPoint(keptPoint) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewSize, "for i = 1, n do local size = SGSize(i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewSize,
                  "for i = 1, n do local size = handNewSize(i, 1) end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewColor3B, "for i = 1, n do local color = sgColor3B() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewColor3B,
                  "for i = 1, n do local color = handNewColor3B() end\n");
// new makes a value the script deletes; both sides delete theirs through the bound delete.
BENCHMARK_CAPTURE(runValueLoop, boundNewDeletedColor3B,
                  "for i = 1, n do sgColor3B:new():delete() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewDeletedColor3B,
                  "for i = 1, n do handNewNativeColor3B():delete() end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewColor4B, "for i = 1, n do local color = sgColor4B() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewColor4B,
                  "for i = 1, n do local color = handNewColor4B() end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewColor4F, "for i = 1, n do local color = sgColor4F() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewColor4F,
                  "for i = 1, n do local color = handNewColor4F() end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewBlendFunc,
                  "for i = 1, n do local blend = sgBlendFunc() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewBlendFunc,
                  "for i = 1, n do local blend = handNewBlendFunc() end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewBezierConfig,
                  "for i = 1, n do local config = sgBezierConfig() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewBezierConfig,
                  "for i = 1, n do local config = handNewBezierConfig() end\n");
BENCHMARK_CAPTURE(runValueLoop, boundNewTexParams,
                  "for i = 1, n do local params = sgTexParams() end\n");
BENCHMARK_CAPTURE(runValueLoop, handWrittenNewTexParams,
                  "for i = 1, n do local params = handNewTexParams() end\n");

void plainLuaFunctionCall(benchmark::State& state)
{
    runLoop(state, "local node = {x = 0, y = 0}\n"
                   "function node.setPosition(self, x, y) self.x = x; self.y = y end\n"
                   "function loop(n)\n"
                   "    for i = 1, n do node:setPosition(i, i) end\n"
                   "end\n");
}
BENCHMARK(plainLuaFunctionCall);

// Sprites need textures, so the director gets a headless GL view for the run and the script
// loads a 4 × 4 image written to a new file of its own in the temporary folder (runs at the
// same time each have theirs, and no file of someone else's is written over), published as
// the global IMAGE.
void runSpriteLoop(benchmark::State& state, const char* setup)
{
    SGDirector* director = directorOnHeadlessView(64, 64);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    const TemporaryFile image("engine2d_sprite_bindings_", ".png");
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    if (image.getPath().empty())
    {
        state.SkipWithError("cannot make a temporary file");
    }
    else if (!writePngRgba8(image.getPath(), pixels.data(), 4, 4))
    {
        state.SkipWithError("cannot write the image");
    }
    else
    {
        const std::string script = "IMAGE = [[" + image.getPath() + "]]\n" + setup;
        installHandWrittenValues(SGLuaEngine::sharedEngine()->getLuaStack()->getLuaState());
        runLoop(state, script.c_str());
    }
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    SGTextureCache::purgeSharedTextureCache();
}

// What a script-driven flip book costs per frame change.
void spriteSetDisplayFrameFromLua(benchmark::State& state)
{
    runSpriteLoop(state, "local sprite = SGSprite:create(IMAGE)\n"
                         "local texture = sprite:getTexture()\n"
                         "local frames = {\n"
                         "    SGSpriteFrame:createWithTexture(texture, SGRect(0, 0, 2, 2)),\n"
                         "    SGSpriteFrame:createWithTexture(texture, SGRect(2, 2, 2, 2))}\n"
                         "function loop(n)\n"
                         "    for i = 1, n do sprite:setDisplayFrame(frames[i % 2 + 1]) end\n"
                         "end\n");
}
BENCHMARK(spriteSetDisplayFrameFromLua);

// A rectangle result is a new collected copy each call: allocation and collection included.
void spriteGetTextureRectFromLua(benchmark::State& state)
{
    runSpriteLoop(state, "local sprite = SGSprite:create(IMAGE)\n"
                         "function loop(n)\n"
                         "    for i = 1, n do local rect = sprite:getTextureRect() end\n"
                         "end\n");
}
BENCHMARK(spriteGetTextureRectFromLua);

// The same through the hand-written getter, which makes the same userdata.
void spriteHandGetTextureRectFromLua(benchmark::State& state)
{
    runSpriteLoop(state, "local sprite = SGSprite:create(IMAGE)\n"
                         "function loop(n)\n"
                         "    for i = 1, n do local rect = handGetTextureRect(sprite) end\n"
                         "end\n");
}
BENCHMARK(spriteHandGetTextureRectFromLua);

// A label's texture rectangle set from a script, beside a plain sprite's in the same run: the
// label is a sprite whose texture rectangle shows its text's picture. With a rectangle kept
// by the script, and with one made for each call (a new collected copy: allocation and
// collection included, as for the rectangle getTextureRect returns).
void setTextureRectFromLua(benchmark::State& state, const char* create, const char* rect)
{
    runSpriteLoop(state, (std::string("local sprite = ") + create + "\n" +
                          "local kept = sprite:getTextureRect()\n"
                          "function loop(n)\n"
                          "    for i = 1, n do sprite:setTextureRect(" +
                          rect +
                          ") end\n"
                          "end\n")
                             .c_str());
}
constexpr const char* kLabel = "SGLabelTTF:create('Score 20', 'DejaVu Sans', 18)";
BENCHMARK_CAPTURE(setTextureRectFromLua, sprite, "SGSprite:create(IMAGE)", "kept");
BENCHMARK_CAPTURE(setTextureRectFromLua, label, kLabel, "kept");
BENCHMARK_CAPTURE(setTextureRectFromLua, spriteNewRect, "SGSprite:create(IMAGE)",
                  "SGRect(0, 0, 2 + i % 2, 1)");
BENCHMARK_CAPTURE(setTextureRectFromLua, labelNewRect, kLabel, "SGRect(0, 0, 20 + i % 2, 10)");

} // namespace

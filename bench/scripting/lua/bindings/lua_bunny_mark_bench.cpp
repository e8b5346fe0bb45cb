// The bunny mark driven from Lua: sprites moved by a Lua update function through the real
// host, the bindings, the director and the renderer, headless, frames back to back. Beside
// the C++ bunny mark of the core benchmarks it shows what the script layer costs per sprite.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/platform/png_writer.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/textures/SGTextureCache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

using namespace engine2d;

namespace
{

// Makes COUNT bunnies of the image IMAGE on a 960 x 640 scene, in one batch node when BATCHED,
// and defines frame(), which moves each one as the C++ bunny mark does.
const char* const kBunnyScript = R"(
local width, height, gravity = 960, 640, 0.5
local seed = 12345
local function random()
    seed = (seed * 1664525 + 1013904223) % 4294967296
    return math.floor(seed / 256) / 16777216
end
local scene = SGScene:create()
local parent = scene
if BATCHED then
    parent = SGSpriteBatchNode:create(IMAGE, COUNT)
    scene:addChild(parent)
end
local bunnies = {}
for i = 1, COUNT do
    local sprite = SGSprite:create(IMAGE)
    local bunny = {sprite = sprite, x = random() * width, y = random() * height,
                   speedX = random() * 10, speedY = random() * 10 - 5}
    sprite:setPosition(bunny.x, bunny.y)
    parent:addChild(sprite)
    bunnies[i] = bunny
end
SGDirector:sharedDirector():runWithScene(scene)

function frame()
    for i = 1, #bunnies do
        local bunny = bunnies[i]
        local x, y = bunny.x + bunny.speedX, bunny.y - bunny.speedY
        bunny.speedY = bunny.speedY + gravity
        if x > width or x < 0 then
            bunny.speedX = -bunny.speedX
            x = math.min(math.max(x, 0), width)
        end
        if y < 0 then
            bunny.speedY = -0.85 * bunny.speedY
            y = 0
            if random() > 0.5 then
                bunny.speedY = bunny.speedY - random() * 6
            end
        end
        bunny.x, bunny.y = x, y
        bunny.sprite:setPosition(x, y)
    end
end
)";

// An opaque square image of the given size, written to the temporary folder.
std::string writeBunnyImage(int size)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("engine2d_lua_bunny_" + std::to_string(size) + ".png"))
                                 .string();
    const std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 200);
    return writePngRgba8(path, pixels.data(), size, size) ? path : std::string();
}

// Items are frames; range(0) sprites, range(1) 1 when batched, range(2) the sprite size.
void luaBunnyMark(benchmark::State& state)
{
    SGDirector* director = directorOnHeadlessView(960, 640);
    const std::string image = writeBunnyImage(static_cast<int>(state.range(2)));
    if (director == nullptr || image.empty())
    {
        state.SkipWithError("no headless GL surface or no image");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    lua_State* L = engine->getLuaStack()->getLuaState();
    const std::string setup = "IMAGE = [[" + image + "]]\nCOUNT = " +
                              std::to_string(state.range(0)) + "\nBATCHED = " +
                              (state.range(1) != 0 ? "true" : "false") + "\n" + kBunnyScript;
    if (luaL_dostring(L, setup.c_str()) != 0)
    {
        state.SkipWithError(lua_tostring(L, -1));
    }
    else
    {
        director->frameTick();
        for (auto _ : state)
        {
            lua_getglobal(L, "frame");
            if (lua_pcall(L, 0, 0, 0) != 0)
            {
                state.SkipWithError(lua_tostring(L, -1));
                break;
            }
            director->frameTick();
            glFinish();
        }
        state.SetItemsProcessed(state.iterations());
    }
    lua_settop(L, 0);
    director->end();
    director->frameTick();
    SGAutoreleasePoolManager::purgeSharedManager();
    SGTextureCache::purgeSharedTextureCache();
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    std::error_code ignored;
    std::filesystem::remove(image, ignored);
}
// Real time: the GL work runs on the driver's threads, outside this thread's CPU time.
BENCHMARK(luaBunnyMark)
    ->ArgNames({"sprites", "batched", "size"})
    ->ArgsProduct({{1000, 16000, 50000}, {0, 1}, {3, 32}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

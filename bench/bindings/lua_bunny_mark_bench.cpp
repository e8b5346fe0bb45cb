// The bunny mark driven from Lua: sprites moved by a Lua update function through the real
// host, the bindings, the director and the renderer, headless, frames back to back. Beside
// the C++ bunny mark of the core benchmarks it shows what the script layer costs per sprite.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/image/png_writer.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTextureCache.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "support/headless_bench_gl.h"
#include "support/temporary_paths.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

// Makes COUNT bunnies of the image IMAGE on a 960 x 640 scene, in one batch node when BATCHED,
// publishes them as BUNNIES and defines frame(), which moves each one as the C++ bunny mark
// does.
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
BUNNIES = bunnies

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

// An opaque square image of the given size; false when the path is empty or the file cannot
// be written.
bool writeBunnyImage(const std::string& path, int size)
{
    const std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 200);
    return !path.empty() && writePngRgba8(path, pixels.data(), size, size);
}

// The scene of kBunnyScript on the shared director, headless, run by the Lua engine.
class LuaBunnyScene
{
public:
    // Null on success, else what failed.
    const char* setUp(int count, bool isBatched, int size)
    {
        m_director = directorOnHeadlessView(960, 640);
        // A file of this run's own: runs at the same time each write theirs.
        m_image.emplace("engine2d_lua_bunny_" + std::to_string(size) + "_", ".png");
        if (m_director == nullptr || !writeBunnyImage(m_image->getPath(), size))
        {
            return "no headless GL surface or no image";
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGLuaEngine* engine = SGLuaEngine::sharedEngine();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        m_lua = engine->getLuaStack()->getLuaState();
        const std::string setup = "IMAGE = [[" + m_image->getPath() + "]]\nCOUNT = " +
                                  std::to_string(count) + "\nBATCHED = " +
                                  (isBatched ? "true" : "false") + "\n" + kBunnyScript;
        if (luaL_dostring(m_lua, setup.c_str()) != 0)
        {
            m_error = lua_tostring(m_lua, -1);
            return m_error.c_str();
        }
        m_director->frameTick();
        return nullptr;
    }

    // The Lua frame: frame() moves the bunnies, then one frame is drawn and finished.
    const char* luaFrame()
    {
        lua_getglobal(m_lua, "frame");
        if (lua_pcall(m_lua, 0, 0, 0) != 0)
        {
            m_error = lua_tostring(m_lua, -1);
            lua_pop(m_lua, 1);
            return m_error.c_str();
        }
        drawFrame();
        return nullptr;
    }

    void drawFrame()
    {
        m_director->frameTick();
        glFinish();
    }

    lua_State* lua() const
    {
        return m_lua;
    }

    void tearDown()
    {
        if (m_lua != nullptr)
        {
            lua_settop(m_lua, 0);
            lua_pushnil(m_lua);
            lua_setglobal(m_lua, "BUNNIES");
        }
        if (m_director != nullptr)
        {
            m_director->end();
            m_director->frameTick();
        }
        SGAutoreleasePoolManager::purgeSharedManager();
        SGTextureCache::purgeSharedTextureCache();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        m_image.reset();
    }

private:
    SGDirector* m_director = nullptr;
    lua_State* m_lua = nullptr;
    std::optional<TemporaryFile> m_image;
    std::string m_error;
};

// Items are frames; range(0) sprites, range(1) 1 when batched, range(2) the sprite size.
void luaBunnyMark(benchmark::State& state)
{
    LuaBunnyScene scene;
    const char* error = scene.setUp(static_cast<int>(state.range(0)), state.range(1) != 0,
                                    static_cast<int>(state.range(2)));
    if (error == nullptr)
    {
        for (auto _ : state)
        {
            error = scene.luaFrame();
            if (error != nullptr)
            {
                break;
            }
        }
        state.SetItemsProcessed(state.iterations());
    }
    if (error != nullptr)
    {
        state.SkipWithError(error);
    }
    scene.tearDown();
}
// Real time: the GL work runs on the driver's threads, outside this thread's CPU time.
BENCHMARK(luaBunnyMark)
    ->ArgNames({"sprites", "batched", "size"})
    ->ArgsProduct({{1000, 16000, 50000}, {0, 1}, {3, 32}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same motion written in C++ against the engine: the script's bunnies, each with its own
// state, moved by the generator and the rules of kBunnyScript.
class CppBunnyMotion
{
public:
    // Reads the sprites and their starting state from BUNNIES.
    void readBunnies(lua_State* L)
    {
        lua_getglobal(L, "BUNNIES");
        const int count = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= count; ++i)
        {
            lua_rawgeti(L, -1, i);
            Bunny bunny{};
            lua_getfield(L, -1, "sprite");
            bunny.sprite = *static_cast<SGSprite**>(lua_touserdata(L, -1));
            lua_pop(L, 1);
            bunny.x = readNumber(L, "x");
            bunny.y = readNumber(L, "y");
            bunny.speedX = readNumber(L, "speedX");
            bunny.speedY = readNumber(L, "speedY");
            m_bunnies.push_back(bunny);
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }

    void move()
    {
        for (Bunny& bunny : m_bunnies)
        {
            double x = bunny.x + bunny.speedX;
            double y = bunny.y - bunny.speedY;
            bunny.speedY += kGravity;
            if (x > kWidth || x < 0.0)
            {
                bunny.speedX = -bunny.speedX;
                x = std::min(std::max(x, 0.0), kWidth);
            }
            if (y < 0.0)
            {
                bunny.speedY = -0.85 * bunny.speedY;
                y = 0.0;
                if (random() > 0.5)
                {
                    bunny.speedY -= random() * 6.0;
                }
            }
            bunny.x = x;
            bunny.y = y;
            bunny.sprite->setPosition(static_cast<float>(x), static_cast<float>(y));
        }
    }

private:
    static constexpr double kWidth = 960.0;
    static constexpr double kGravity = 0.5;

    struct Bunny
    {
        SGSprite* sprite;
        double x;
        double y;
        double speedX;
        double speedY;
    };

    static double readNumber(lua_State* L, const char* field)
    {
        lua_getfield(L, -1, field);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    // The script's generator, in the same arithmetic.
    double random()
    {
        m_seed = std::fmod(m_seed * 1664525.0 + 1013904223.0, 4294967296.0);
        return std::floor(m_seed / 256.0) / 16777216.0;
    }

    std::vector<Bunny> m_bunnies;
    double m_seed = 12345.0;
};

// The Lua bunny mark and its C++ twin on the same scene, one frame of each per iteration, so
// both draw the same sprites. Items are Lua frames; the counter "ratio" is the Lua frames' time
// over the C++ frames' time. range(0) sprites, one node each; range(1) the sprite size.
void luaBunnyMarkAgainstCpp(benchmark::State& state)
{
    LuaBunnyScene scene;
    const char* error = scene.setUp(static_cast<int>(state.range(0)), false,
                                    static_cast<int>(state.range(1)));
    using Clock = std::chrono::steady_clock;
    Clock::duration luaTime{};
    Clock::duration cppTime{};
    constexpr int kWarmUpFrames = 3;
    if (error == nullptr)
    {
        CppBunnyMotion motion;
        motion.readBunnies(scene.lua());
        // The first frames compile the Lua loop and fill the driver's caches.
        for (int i = 0; i < kWarmUpFrames && error == nullptr; ++i)
        {
            error = scene.luaFrame();
            motion.move();
            scene.drawFrame();
        }
        for (auto _ : state)
        {
            const auto start = Clock::now();
            error = scene.luaFrame();
            if (error != nullptr)
            {
                break;
            }
            const auto middle = Clock::now();
            motion.move();
            scene.drawFrame();
            luaTime += middle - start;
            cppTime += Clock::now() - middle;
        }
        state.SetItemsProcessed(state.iterations());
        const double cpp = std::chrono::duration<double>(cppTime).count();
        state.counters["ratio"] =
            cpp > 0.0 ? std::chrono::duration<double>(luaTime).count() / cpp : 0.0;
    }
    if (error != nullptr)
    {
        state.SkipWithError(error);
    }
    scene.tearDown();
}
BENCHMARK(luaBunnyMarkAgainstCpp)
    ->ArgNames({"sprites", "size"})
    ->ArgsProduct({{10000}, {3, 26}})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

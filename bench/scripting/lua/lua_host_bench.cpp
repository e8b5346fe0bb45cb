/*
 * Measures what the Lua host costs when C++ calls into scripts and when scripts load modules. Each
 * benchmark makes a Host, which points the shared file utilities at a temporary folder and
 * installs the shared Lua engine, then registers its Lua code and times only the repeated calls.
 * The engine, the holder and the file utilities are process-wide, so two Hosts must not be alive
 * at once; the destructor resets them for the next benchmark.
 */
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/node/SGNode.h"
#include "core/platform/linux/SGFileUtilsLinux.h"
#include "core/script/SGScriptHandlePair.h"
#include "package/pak_mount.h"
#include "pakwriter/PakWriter.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/tolua_fix.h"
#include "scriptscrambler/ScriptScrambler.h"
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;

namespace
{

constexpr int kModuleCount = 200;

// The Lua engine held by the script-engine holder for one benchmark, over shared file
// utilities rooted at a fresh temporary folder.
class Host
{
public:
    // The file utilities get their opener and folders before the engine is fetched, so anything it
    // looks up already goes to the temporary folder.
    Host()
    {
        if (m_folder.empty())
        {
            std::fprintf(stderr, "lua_host_bench: no temporary folder could be made\n");
            std::exit(1);
        }
        SGFileUtils::setPakOpener(&pak::openMountedPak);
        auto* fileUtils = static_cast<SGFileUtilsLinux*>(SGFileUtils::sharedFileUtils());
        fileUtils->setBundlePath(m_folder.c_str());
        fileUtils->setWritablePath((m_folder + "writable/").c_str());
        engine = SGLuaEngine::sharedEngine();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        L = engine->getLuaStack()->getLuaState();
    }

    // The autorelease pool is emptied first, while the engine is still installed, so objects
    // released here can still reach it.
    ~Host()
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        SGFileUtils::purgeFileUtils();
    }

    const std::string& folder() const
    {
        return m_folder;
    }

    // The source must be a chunk that returns a function. Loading pushes the chunk, running it
    // replaces it with that function, and toluafix_store_function gives back the number the engine
    // later calls it by. The stack is cleared afterwards; the stored function does not depend on
    // it.
    int storeFunction(const char* source)
    {
        luaL_loadstring(L, source);
        lua_pcall(L, 0, 1, 0);
        const int handler = toluafix_store_function(L, -1, 0);
        lua_settop(L, 0);
        return handler;
    }

    SGLuaEngine* engine = nullptr;
    lua_State* L = nullptr;

private:
    // Has to stay above m_folder, which is initialised from it.
    TemporaryFolder m_temporary{"lua_bench_"};
    const std::string m_folder = m_temporary.getPath();
};

// A node event reaching listeners that read the event table, as life-cycle handlers do; the
// argument is the number of listeners. Items are events dispatched.
void nodeEventDispatch(benchmark::State& state)
{
    Host host;
    const int listenerCount = static_cast<int>(state.range(0));
    auto* node = new SGNode();
    // Each listener is a separate Lua function with its own handler, though all of them count in
    // the same global.
    for (int i = 0; i < listenerCount; ++i)
    {
        node->addNodeEventListener(
            NODE_EVENT, host.storeFunction("return function(event) if event.name == 'enter' then "
                                           "seen = (seen or 0) + 1 end end"));
    }
    for (auto _ : state)
    {
        host.engine->handleNodeEvent(node, kNodeOnEnter);
    }
    state.SetItemsProcessed(state.iterations());
    // Gives up the reference that came with new, while the Host is still alive.
    node->release();
}
BENCHMARK(nodeEventDispatch)->Arg(1)->Arg(8);

// Scheduler ticks: one number argument, one result. Items are events dispatched.
void schedulerEventDispatch(benchmark::State& state)
{
    Host host;
    const int handler =
        host.storeFunction("return function(dt) elapsed = (elapsed or 0) + dt return 1 end");
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(host.engine->handleSchedulerEvent(handler, 0.016f, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(schedulerEventDispatch);

// require of 200 scrambled modules stored in a mounted pak, each loaded anew: the pak read,
// the descrambling and the bytecode load. Items are modules.
void requireScrambledModulesFromPak(benchmark::State& state)
{
    Host host;
    scriptscrambler::ScriptScrambler scrambler;
    pak::PakWriter writer;
    for (int i = 0; i < kModuleCount; ++i)
    {
        // Each module gets 20 small functions whose constants depend on its number: f5 of module 3
        // returns a * 8 + b. The modules therefore differ in content.
        std::string source = "local M = {}\n";
        for (int f = 0; f < 20; ++f)
        {
            source += "function M.f" + std::to_string(f) + "(a, b) return a * " +
                      std::to_string(i + f) + " + b end\n";
        }
        source += "return M\n";
        const std::vector<unsigned char> bytes =
            scrambler.scrambleSource(source, "=module" + std::to_string(i));
        writer.addFile("scripts/game/module" + std::to_string(i) + ".lua",
                       std::vector<uint8_t>(bytes.begin(), bytes.end()), false);
    }
    // The pak goes into the bundle folder and has to be complete before it is mounted by name.
    writer.writeTo(host.folder() + "game.pak");
    SGFileUtils::sharedFileUtils()->mountPackages("game.pak", nullptr);
    // Clearing package.loaded makes require run its loaders again; otherwise every pass after the
    // first would only measure a table lookup.
    luaL_dostring(host.L, "function requireAll(count)\n"
                          "    for i = 0, count - 1 do\n"
                          "        local name = 'game.Module' .. i\n"
                          "        package.loaded[name] = nil\n"
                          "        require(name)\n"
                          "    end\n"
                          "end\n");
    for (auto _ : state)
    {
        lua_getglobal(host.L, "requireAll");
        lua_pushinteger(host.L, kModuleCount);
        if (lua_pcall(host.L, 1, 0, 0) != 0)
        {
            state.SkipWithError(lua_tostring(host.L, -1));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kModuleCount);
}
BENCHMARK(requireScrambledModulesFromPak);

} // namespace

/*
 * Checks the heap snapshot that Lua code gets from SGLuaStackSnapshot(): a table keyed by object
 * address, whose text describes the object on its first line and names one referrer on each later
 * line. A test builds its objects in a fresh Lua state, run() executes a script and stores the
 * snapshot in a global, and the helpers then look entries up by address. Objects must therefore
 * exist before run(), and another run() replaces the earlier result.
 */
#include "scripting/lua/HeapSnapshot.h"
#include "scripting/lua/heap_snapshot_lua.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Uses %p so that the expected text, the null pointer included, is spelled by the platform's C
// library rather than by a fixed format here.
std::string pointerText(const void* pointer)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%p", pointer);
    return text;
}

int nativeWithoutUpvalues(lua_State*)
{
    return 0;
}

// A state with the snapshot module open, a script run as chunk "=snap" and a snapshot taken
// by the script into the global "snapshot".
class HeapSnapshotTest : public testing::Test
{
protected:
    HeapSnapshotTest() : L(luaL_newstate())
    {
        luaL_openlibs(L);
        lua_pushcfunction(L, engine2d::openHeapSnapshotModule);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_EQ(lua_pcall(L, 0, 0, 0), 0);
    }

    ~HeapSnapshotTest() override
    {
        lua_close(L);
    }

    void run(const std::string& script)
    {
        // The snapshot call joins the script's own chunk, so the script's locals are still in
        // scope, and it comes last, so script line numbers still count from 1.
        const std::string code = script + "\nsnapshot = SGLuaStackSnapshot()";
        ASSERT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "=snap"), 0)
            << lua_tostring(L, -1);
        ASSERT_EQ(lua_pcall(L, 0, 0, 0), 0) << lua_tostring(L, -1);
    }

    // The snapshot text of the object on top of the stack, which is popped; empty when the
    // object is not listed.
    std::string takeEntry()
    {
        // The address serves only as a lookup key, so it can be used after the pop.
        const void* address = lua_topointer(L, -1);
        lua_pop(L, 1);
        lua_getglobal(L, "snapshot");
        lua_pushlightuserdata(L, const_cast<void*>(address));
        lua_rawget(L, -2);
        std::string text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
        lua_pop(L, 2);
        return text;
    }

    std::string entry(const char* global)
    {
        lua_getglobal(L, global);
        return takeEntry();
    }

    std::string address(const char* global)
    {
        lua_getglobal(L, global);
        const std::string text = pointerText(lua_topointer(L, -1));
        lua_pop(L, 1);
        return text;
    }

    // A final newline adds no empty line, so "table\nA : x\n" gives two elements. Empty text gives
    // none, and at(0) on the result then throws and fails the test.
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
        {
            result.push_back(line);
        }
        return result;
    }

    // The referrer lines of an entry, sorted.
    static std::vector<std::string> referrers(const std::string& text)
    {
        std::vector<std::string> all = lines(text);
        // Drops the description line; the entry must be listed, since erasing from an empty vector
        // is undefined.
        all.erase(all.begin());
        std::sort(all.begin(), all.end());
        return all;
    }

    lua_State* L;
};

TEST_F(HeapSnapshotTest, ListsTheRegistryUnderTheNullReferrer)
{
    run("");
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    EXPECT_EQ(takeEntry(), "table\n" + pointerText(nullptr) + " : [registry]\n");
    lua_pushthread(L);
    const std::string mainThread = takeEntry();
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    const std::string registry = pointerText(lua_topointer(L, -1));
    lua_pop(L, 1);
    EXPECT_NE(mainThread.find(registry + " : mainthread\n"), std::string::npos) << mainThread;
    EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0), 1) << "the collector runs again afterwards";
    // The second pass starts with the collector stopped: a snapshot that always restarted it would
    // pass the check above.
    lua_gc(L, LUA_GCSTOP, 0);
    run("");
    EXPECT_EQ(lua_gc(L, LUA_GCISRUNNING, 0), 0) << "a stopped collector stays stopped";
}

// The holder refers to the same table at [1] and [2], yet only its [2] line is expected, next to
// one line each for the other table and the globals table.
TEST_F(HeapSnapshotTest, GivesOneLinePerReferrerWithTheLastName)
{
    run("shared = {}\n"
        "holder = {shared, shared}\n"
        "other = {x = shared}\n");
    const std::string text = entry("shared");
    EXPECT_EQ(lines(text).at(0), "table");
    std::vector<std::string> expected = {address("holder") + " : [2]", address("other") + " : x"};
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    expected.push_back(pointerText(lua_topointer(L, -1)) + " : shared");
    lua_pop(L, 1);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(referrers(text), expected);
}

TEST_F(HeapSnapshotTest, DoesNotFollowWeakReferences)
{
    run("key = {}\n"
        "value = {}\n"
        "weakValues = setmetatable({v = value}, {__mode = 'v'})\n"
        "weakKeys = setmetatable({[key] = value}, {__mode = 'k'})\n"
        "unreachable = setmetatable({}, {__mode = 'kv'})\n"
        "unreachable[{}] = {}\n");
    const std::string valueText = entry("value");
    EXPECT_EQ(valueText.find(address("weakValues")), std::string::npos) << valueText;
    // Only the keys of this table are weak, so it still counts as a referrer of the value, named
    // by the key's type and address.
    EXPECT_NE(valueText.find(address("weakKeys") + " : [table:" + address("key") + "]"),
              std::string::npos)
        << valueText;
    const std::string keyText = entry("key");
    EXPECT_EQ(keyText.find(address("weakKeys")), std::string::npos) << keyText;
    lua_getglobal(L, "weakValues");
    lua_getmetatable(L, -1);
    lua_remove(L, -2);
    EXPECT_NE(takeEntry().find(address("weakValues") + " : [metatable]\n"), std::string::npos);
}

TEST_F(HeapSnapshotTest, ListsNativeFunctionsOnlyWithUpvalues)
{
    // The bare function gets an environment of its own, to show that a function without an entry
    // can still appear as a referrer.
    lua_pushcfunction(L, nativeWithoutUpvalues);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "environment");
    lua_setfenv(L, -2);
    lua_setglobal(L, "bare");
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setglobal(L, "captured");
    lua_pushcclosure(L, nativeWithoutUpvalues, 1);
    lua_setglobal(L, "closure");
    run("");
    EXPECT_EQ(entry("bare"), "");
    EXPECT_NE(entry("environment").find(address("bare") + " : [environment]\n"),
              std::string::npos);
    EXPECT_EQ(lines(entry("closure")).at(0), "cfunction");
    EXPECT_NE(entry("captured").find(address("closure") + " : [upvalue]\n"), std::string::npos);
}

TEST_F(HeapSnapshotTest, DescribesLuaFunctionsAndThreads)
{
    run("local hidden = {}\n"
        "function reader()\n"
        "    return hidden\n"
        "end\n"
        "worker = coroutine.create(function()\n"
        "    local secret = {}\n"
        "    coroutine.yield(secret)\n"
        "end)\n"
        "local _, yielded = coroutine.resume(worker)\n"
        "secretCopy = yielded\n");
    // The reader function starts on the second script line, after the local it captures.
    EXPECT_EQ(lines(entry("reader")).at(0), "snap:2");
    lua_getglobal(L, "reader");
    lua_getupvalue(L, -1, 1);
    lua_remove(L, -2);
    EXPECT_NE(takeEntry().find(address("reader") + " : hidden\n"), std::string::npos);
    const std::string workerText = entry("worker");
    // Level 0 is the yield, a native function without a line.
    EXPECT_EQ(lines(workerText).at(0), "[C]snap:7 ") << workerText;
    // The yield hands the coroutine's local table to the main script, so this global reaches the
    // same object the suspended frame holds.
    const std::string secretText = entry("secretCopy");
    EXPECT_NE(secretText.find(address("worker") + " : secret : snap:7\n"), std::string::npos)
        << secretText;
}

TEST_F(HeapSnapshotTest, WalksDeepChainsWithoutRecursion)
{
    // Builds 100001 nested tables, a depth at which one native call per link could exhaust the C
    // stack.
    run("local chain = {}\n"
        "for i = 1, 100000 do chain = {next = chain} end\n"
        "deep = chain\n");
    lua_getglobal(L, "snapshot");
    int count = 0;
    // The pop removes the value and keeps the key for lua_next, which leaves nothing behind when
    // it ends.
    for (lua_pushnil(L); lua_next(L, -2) != 0; lua_pop(L, 1))
    {
        ++count;
    }
    lua_pop(L, 1);
    EXPECT_GT(count, 100000);
}

TEST_F(HeapSnapshotTest, RefusesToOpenInACoroutine)
{
    lua_pushcfunction(L, engine2d::openHeapSnapshotModule);
    lua_setglobal(L, "openSnapshot");
    // The resume catches the error, so the chunk itself succeeds and leaves false and the message
    // on the stack.
    ASSERT_EQ(luaL_dostring(L, "return coroutine.resume(coroutine.create(openSnapshot))"), 0);
    EXPECT_FALSE(lua_toboolean(L, -2));
    EXPECT_STREQ(lua_tostring(L, -1), "Must require in main thread");
}

} // namespace

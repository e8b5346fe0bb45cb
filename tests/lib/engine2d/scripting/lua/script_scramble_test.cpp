/*
 * Checks that scripts survive storage: ScriptScrambler compiles Lua source to stored bytes, and
 * descrambleScript turns those back, in place, into bytecode that Lua can load. The helpers chain
 * the second half, so a test goes from stored bytes through descrambled to loadAndRun and compares
 * one string. Bytes must be descrambled before they are loaded, and one test checks that loading
 * them earlier fails.
 */
#include "scripting/lua/script_scramble.h"

#include "scriptscrambler/ScriptScrambler.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<unsigned char>;
// Taken from the engine header, so the expected bytes follow a change of the key.
constexpr unsigned char kKey = engine2d::kScriptScrambleKey;

// The by-value parameter is a copy, so the caller's stored bytes stay as they were and can be
// compared later.
Bytes descrambled(Bytes bytes)
{
    engine2d::descrambleScript(bytes.data(), bytes.size());
    return bytes;
}

// Loads bytes as the module searcher does (empty chunk name) and runs them; returns the
// string result or the load or run error.
std::string loadAndRun(const Bytes& bytes)
{
    // Each call gets its own state, so globals set by one script can't reach another.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string result;
    // The call runs only if the load succeeded. Either failure leaves its message on top of the
    // stack, so one branch handles both.
    if (luaL_loadbuffer(L, reinterpret_cast<const char*>(bytes.data()), bytes.size(), "") != 0 ||
        lua_pcall(L, 0, 1, 0) != 0)
    {
        result = std::string("error: ") + lua_tostring(L, -1);
    }
    else
    {
        result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no string)";
    }
    // The text was copied into result first, because Lua's own string dies with the state.
    lua_close(L);
    return result;
}

TEST(ScriptScramble, RestoresTheSignatureAndTheTail)
{
    struct Case
    {
        const char* name;
        Bytes stored;
        Bytes restored;
    };
    // Input shorter than three bytes stays unchanged. From three on, the first three become the
    // signature whatever they held, and each later byte is XORed with the key: 0x00 gives kKey,
    // and kKey gives 0x00.
    const Case cases[] = {
        {"empty", {}, {}},
        {"one byte", {0x01}, {0x01}},
        {"two bytes", {0x01, 0x02}, {0x01, 0x02}},
        {"three bytes", {0x00, 0x00, 0x00}, {0x1B, 0x4C, 0x4A}},
        {"tail", {0xAA, 0xBB, 0xCC, 0x00, 0xFF, kKey},
         {0x1B, 0x4C, 0x4A, kKey, static_cast<unsigned char>(0xFF ^ kKey), 0x00}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(descrambled(c.stored), c.restored);
    }
}

TEST(ScriptScramble, StoredScriptsHideTheSignatureAndRoundTrip)
{
    scriptscrambler::ScriptScrambler scrambler;
    const Bytes stored = scrambler.scrambleSource("return 'dealt ' .. 52", "app/Deck.lua");
    // Must stop the test here, because the next check reads the first three bytes.
    ASSERT_GT(stored.size(), 3u);
    EXPECT_NE(Bytes(stored.begin(), stored.begin() + 3), Bytes({0x1B, 0x4C, 0x4A}));
    EXPECT_EQ(loadAndRun(descrambled(stored)), "dealt 52");
    // Scrambling the restored bytes must reproduce the stored ones exactly, the first three
    // included.
    Bytes again = descrambled(stored);
    engine2d::scrambleScript(again.data(), again.size());
    EXPECT_EQ(again, stored);
    EXPECT_EQ(loadAndRun(stored).rfind("error: ", 0), 0u) << "stored bytes load only restored";
}

TEST(ScriptScramble, DebugInformationNamesTheScriptUnlessStripped)
{
    const std::string source = "local x = 1\nerror('bad card')\n";
    scriptscrambler::ScriptScrambler keeping;
    scriptscrambler::ScriptScrambler stripping(true);
    const Bytes kept = keeping.scrambleSource(source, "app/scenes/Menu.lua");
    const Bytes stripped = stripping.scrambleSource(source, "app/scenes/Menu.lua");
    // The name and line come from the bytecode, since loadAndRun passes an empty chunk name; the
    // error call is on the second source line.
    EXPECT_EQ(loadAndRun(descrambled(kept)), "error: app/scenes/Menu.lua:2: bad card");
    EXPECT_EQ(loadAndRun(descrambled(stripped)).find("Menu.lua"), std::string::npos);
    EXPECT_LT(stripped.size(), kept.size());
}

TEST(ScriptScramble, BadInputGivesErrorsNotCrashes)
{
    scriptscrambler::ScriptScrambler scrambler;
    EXPECT_TRUE(scrambler.scrambleSource("return (", "broken.lua").empty());
    // A stored file of three bytes becomes the bare signature, which fails to load.
    const std::string loaded = loadAndRun(descrambled({0x00, 0x00, 0x00}));
    EXPECT_EQ(loaded.rfind("error: ", 0), 0u) << loaded;
    // Already compiled bytecode is accepted as input.
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ASSERT_EQ(luaL_dostring(L, "return string.dump(function() return 'precompiled' end)"), 0);
    // Bytecode can hold zero bytes, so the length is passed; without it the string would end at
    // the first one.
    const std::string bytecode(lua_tostring(L, -1), lua_objlen(L, -1));
    lua_close(L);
    EXPECT_EQ(loadAndRun(descrambled(scrambler.scrambleSource(bytecode, "pre.lua"))),
              "precompiled");
}

TEST(ScriptScramble, ScramblesAWholeFolder)
{
    TempFolder input;
    TempFolder output;
    input.write("app/Main.lua", toBytes("return 'main'"));
    input.write("app/scenes/Menu.lua", toBytes("error('menu')"));
    input.write("broken.lua", toBytes("return ("));
    input.write("notes.txt", toBytes("not a script"));
    scriptscrambler::ScriptScrambler scrambler;
    size_t fileCount = 0;
    // The broken script makes the result false, yet the two good ones are still written and
    // counted.
    EXPECT_FALSE(scrambler.scrambleFolder(input.getPath(), output.getPath(), fileCount))
        << "a broken script fails the run";
    EXPECT_EQ(fileCount, 2u);
    EXPECT_EQ(loadAndRun(descrambled(output.read("app/Main.lua"))), "main");
    // The chunk name is the path relative to the input folder, with forward slashes.
    EXPECT_EQ(loadAndRun(descrambled(output.read("app/scenes/Menu.lua"))),
              "error: app/scenes/Menu.lua:1: menu");
    EXPECT_FALSE(output.exists("broken.lua"));
    EXPECT_FALSE(output.exists("notes.txt"));
    EXPECT_FALSE(scrambler.scrambleFolder(input.getPath(), input.getPath(), fileCount))
        << "never over the sources";

    const std::string single = output.file("single.lua");
    EXPECT_TRUE(scrambler.scrambleFile(input.file("app/Main.lua"), single));
    EXPECT_EQ(loadAndRun(descrambled(output.read("single.lua"))), "main");
    EXPECT_FALSE(scrambler.scrambleFile(input.file("missing.lua"), single));
}

} // namespace

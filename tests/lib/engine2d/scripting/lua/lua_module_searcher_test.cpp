/*
 * Checks where the host's module searcher finds a script and in what form it loads it. Tests write
 * files into a temporary bundle, and some mount a pak beside them; they then set package.path and
 * call the searcher directly. Copies of one module return different text, so the result tells
 * which source answered. The cases cover the order of pak and disk, the walk along the path,
 * descrambling by folder, and a debug switch.
 */
#include "support/lua/LuaHostTest.h"

#include "pakwriter/PakWriter.h"
#include "scriptscrambler/ScriptScrambler.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// The host over a bundle that may hold a pak "game.pak", scripts scrambled by the project's
// own tool, and a package path of our choosing.
class ModuleSearcherTest : public engine2d_test::LuaHostTest
{
protected:
    // Gives the bytes of a scrambled script as a string, ready for a pak entry or a file.
    std::string scrambled(const std::string& source)
    {
        const std::vector<unsigned char> bytes = m_scrambler.scrambleSource(source, "=module");
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_FALSE(bytes.empty());
        return std::string(bytes.begin(), bytes.end());
    }

    void mountPak(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        pak::PakWriter writer;
        for (const auto& [name, bytes] : entries)
        {
            // A failed ASSERT leaves mountPak alone, not the calling test, which would then go on
            // without the pak.
            ASSERT_TRUE(
                writer.addFile(name, std::vector<uint8_t>(bytes.begin(), bytes.end()), false));
        }
        // The pak has to be complete on disk before it is mounted by name.
        ASSERT_TRUE(writer.writeTo(bundle.file("game.pak")));
        engine2d::SGFileUtils::sharedFileUtils()->mountPackages("game.pak", nullptr);
    }

    void setPackagePath(const std::string& path)
    {
        lua_getglobal(L, "package");
        lua_pushstring(L, path.c_str());
        // lua_setfield pops the string, so the package table is all that is left to pop.
        lua_setfield(L, -2, "path");
        lua_pop(L, 1);
    }

    // What the searcher gives for the name: "chunk:<first result of running it>", "message:
    // <text>" or "nothing".
    std::string search(const std::string& name)
    {
        // Calling the second loader directly keeps package.loaded and the other loaders from
        // answering. The vararg count tells no result from a nil one. The name is pasted between
        // single quotes, so it must hold no quote or backslash.
        return eval("(function(...)\n"
                    "    if select('#', ...) == 0 then return 'nothing' end\n"
                    "    local found = ...\n"
                    "    if type(found) == 'function' then return 'chunk:' .. tostring(found()) "
                    "end\n"
                    "    return 'message:' .. tostring(found)\n"
                    "end)(package.loaders[2]('" +
                    name + "'))");
    }

private:
    scriptscrambler::ScriptScrambler m_scrambler;
};

TEST_F(ModuleSearcherTest, PakCopyWinsAndItsKeyIsLowerCase)
{
    mountPak({{"scripts/app/main.lua", scrambled("return 'pak'")},
              {"scripts/App/Other.lua", scrambled("return 'pak other'")},
              {"scripts/app/empty.lua", ""}});
    bundle.write("app/Main.lua", toBytes("return 'disk'"));
    bundle.write("app/Other.lua", toBytes("return 'disk other'"));
    bundle.write("app/empty.lua", toBytes("return 'disk empty'"));
    setPackagePath("?.lua");
    // "app.Main" becomes the key scripts/app/main.lua, which the pak holds. "app.Other" likewise
    // asks for scripts/app/other.lua, which the entry scripts/App/Other.lua does not match, so the
    // disk copy answers.
    EXPECT_EQ(search("app.Main"), "chunk:pak");
    // A trailing ".lua" is dropped before dots become slashes; otherwise the key would end in
    // main/lua.lua.
    EXPECT_EQ(search("app.Main.lua"), "chunk:pak");
    EXPECT_EQ(search("app.Other"), "chunk:disk other") << "a mixed-case pak entry is never found";
    EXPECT_EQ(search("app.empty"), "chunk:disk empty") << "an entry without data falls through";
    // Goes through require as a script would, to show the searcher is in place there too.
    EXPECT_EQ(eval("require('app.Main')"), "pak");
}

TEST_F(ModuleSearcherTest, WalksThePackagePathInOrder)
{
    bundle.write("first/both.lua", toBytes("return 'first'"));
    bundle.write("second/both.lua", toBytes("return 'second'"));
    bundle.write("second/only.lua", toBytes("return 'only in second'"));
    bundle.write("first/hollow.lua", toBytes(""));
    bundle.write("second/hollow.lua", toBytes("return 'never reached'"));
    bundle.write("lib/dotted/name.lua", toBytes("return 'dotted'"));
    // The first template is absolute and the other two are relative, so both forms are resolved in
    // a single walk.
    setPackagePath(bundle.getPath() + "first/?.lua;./second/?.lua;./lib/?.lua");
    EXPECT_EQ(search("both"), "chunk:first");
    EXPECT_EQ(search("only"), "chunk:only in second") << "\"./\" is dropped";
    EXPECT_EQ(search("dotted.name"), "chunk:dotted");
    // The empty file in first/ hides the good one in second/: the search stops at the first file
    // that exists, not at the first that loads.
    EXPECT_EQ(search("hollow"), "nothing") << "an existing file read as nothing ends the search";
    EXPECT_EQ(search("absent"), "nothing");

    // A template without "?.lua" is taken whole as the folder prefix.
    bundle.write("plainname.lua", toBytes("return 'prefixed'"));
    // The module name and ".lua" are appended to the prefix as it stands: "plain" and "name" give
    // plainname.lua.
    setPackagePath(bundle.getPath() + "plain");
    EXPECT_EQ(search("name"), "chunk:prefixed");
}

TEST_F(ModuleSearcherTest, DescramblesOnlyUnderResScripts)
{
    // The same bytes go into two folders, so the path alone decides whether they are descrambled.
    const std::string bytes = scrambled("return 'restored'");
    bundle.write("res/scripts/game/rule.lua", toBytes(bytes));
    bundle.write("other/game/rule.lua", toBytes(bytes));
    bundle.write("res/scripts/plain.lua", toBytes("return 'plain'"));
    bundle.write("res/scripts/tiny.lua", toBytes("abc"));
    bundle.write("res/scripts/two.lua", toBytes("ab"));

    setPackagePath(bundle.getPath() + "res/scripts/?.lua");
    EXPECT_EQ(search("game.rule"), "chunk:restored");
    // rfind with position 0 tests for a prefix: the searcher returned an error text instead of a
    // chunk.
    EXPECT_EQ(search("plain").rfind("message:", 0), 0u) << "plain source is scrambled as well";
    const std::string tiny = search("tiny");
    EXPECT_EQ(tiny.rfind("message:", 0), 0u) << "three bytes become the bare signature";
    EXPECT_NE(tiny.find("res/scripts/tiny.lua"), std::string::npos) << tiny;
    EXPECT_EQ(search("two").rfind("message:", 0), 0u) << "two bytes are loaded as read";

    setPackagePath(bundle.getPath() + "other/?.lua");
    EXPECT_EQ(search("game.rule").rfind("message:", 0), 0u) << "elsewhere bytes stay as read";
    // pcall catches the error that require raises, and its text must name the file that failed to
    // load.
    EXPECT_NE(eval("select(2, pcall(require, 'game.rule'))").find("other/game/rule.lua"),
              std::string::npos);
}

TEST_F(ModuleSearcherTest, DebugModeOnlyLoadsTheNamedFile)
{
    mountPak({{"scripts/app/main.lua", scrambled("return 'pak'")}});
    bundle.write("app/main.lua", toBytes("return 'disk'"));
    bundle.write("debug.lua", toBytes("return 'debug file'"));
    setPackagePath("?.lua");
    // The switch is read at each search: setting it back to false below restores the pak lookup in
    // the same state.
    run("DEBUG_DISABLE_FAST_LUA_LOADER = true");
    // Both the pak and the package path hold this module, yet neither is consulted.
    EXPECT_EQ(search("app.main"), "nothing");
    // The name is a full file path here and is opened as given, without package.path.
    EXPECT_EQ(search(bundle.file("debug.lua")), "chunk:debug file");
    run("DEBUG_DISABLE_FAST_LUA_LOADER = false");
    EXPECT_EQ(search("app.main"), "chunk:pak");
}

} // namespace

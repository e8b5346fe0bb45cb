// Starts the real program headless on a test bundle whose main script checks the start-up
// from the script side (startup_test.lua).
#include "program_runner.h"

#include "pakwriter/PakWriter.h"
#include "scriptscrambler/ScriptScrambler.h"
#include "support/TempFolder.h"
#include "support/lua/LuaScriptRunner.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A file that cannot be opened yields an empty string rather than an error, so a missing results
// file shows up as a failed comparison in the test.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A configuration table's bytes: compact count, string, int32, int16, int8, bool, float,
// double, then a five-byte compact integer.
std::vector<uint8_t> itemsTable(uint8_t count)
{
    // The 5 is the length of "sword". Only the first byte varies between tables: the game pak
    // carries a count of 3 and the update a count of 4, so the count a reader sees tells which
    // table it got.
    std::vector<uint8_t> bytes = {count, 5, 's', 'w', 'o', 'r', 'd'};
    const uint8_t fields[] = {0xFF, 0xFE, 0xEE, 0x90, 0xFF, 0xFE, 0x07, 0x01, 0x3F,
                              0xC0, 0,    0,    0xBF, 0xC0, 0,    0,    0,    0,
                              0,    0,    0xE0, 0,    1,    0,    0};
    bytes.insert(bytes.end(), std::begin(fields), std::end(fields));
    return bytes;
}

class GameClientTest : public testing::Test
{
protected:
    // A failed ASSERT in a helper returns from that helper only, but it counts as a fatal failure
    // of SetUp, so googletest then skips the test body instead of starting the program on half a
    // bundle.
    void SetUp() override
    {
        // Quotes, a bracket and a newline in the path must not reach Lua source.
        m_bundle = m_folder.file("bundle \"q\" ]]'\n");
        m_writable = m_folder.file("writable");
        m_folder.makeFolder("writable");
        writeBundle();
    }

    void writeBundle()
    {
        // Must stay the same name as in SetUp, here relative to the temporary folder and with a
        // closing slash; m_bundle has no slash, and the test adds one itself.
        const std::string bundle = "bundle \"q\" ]]'\n/";
        scriptscrambler::ScriptScrambler scrambler;
        m_folder.write(bundle + "scripts/main.lua",
                       bytesOf(readFile(std::string(kTestDir) + "/startup_test.lua")));
        m_folder.write(bundle + "scripts/lua_test_helper.lua",
                       bytesOf(readFile(engine2d_test::LuaScriptRunner::helperPath())));
        m_folder.write(bundle + "res/scripts/shell/scrambled.lua",
                       scrambler.scrambleSource("return 'descrambled from res/scripts'", "s"));
        // The leading byte 0x11 is 17, the length of "from res/cfg/auto". The literal is split
        // because a hex escape takes in every hex digit that follows, so the "f" of "from" would
        // become part of it.
        m_folder.write(bundle + "res/cfg/auto/loose", bytesOf("\x11"
                                                              "from res/cfg/auto"));

        pak::PakWriter launcher;
        launcher.addFile("scripts/launcher/boot.lua",
                         scrambler.scrambleSource("return 'booted from the launcher pak'", "b"),
                         true);
        launcher.addFile("launcher/version.txt", bytesOf("bundle launcher"), false);
        ASSERT_TRUE(launcher.writeTo(m_folder.file(bundle + "launcher_app.pak")));
        // The same entry now exists three times, in the bundled pak, the old download and the new
        // one, each with its own text, so the text read back tells which pak was used.
        writePak("writable/launcher.pak", "launcher/version.txt", "old download");
        writePak("writable/launcher.pak.new", "launcher/version.txt", "new download");

        pak::PakWriter game;
        game.addFile("game/title.txt", bytesOf("bundle game"), true);
        game.addFile("cfg/auto/items", itemsTable(3), false);
        ASSERT_TRUE(game.writeTo(m_folder.file(bundle + "game_app.pak")));
        // Repeats an entry of game_app.pak with different text, so a reader can tell the two
        // sources apart.
        writePak(bundle + "shadow.dat", "game/title.txt", "seeded game");

        // Overrides both entries of the game pak, the title with "merged game" and the table with
        // a count of 4, and adds one loose file that the other paks do not have.
        pak::PakWriter diff;
        diff.addFile("game/title.txt", bytesOf("merged game"), true);
        diff.addFile("cfg/auto/items", itemsTable(4), false);
        diff.addLooseFile("notes.txt", bytesOf("a loose file"), false);
        ASSERT_TRUE(diff.writeTo(m_folder.file(bundle + "update.diff")));

        writeZip(m_folder.file(bundle + "framework_precompiled.zip"), "framework.hello",
                 "return 'from the archive'");
    }

    // The name is relative to the temporary folder, not to the bundle, so callers put the bundle
    // or writable prefix in front. It returns void because ASSERT macros need that.
    void writePak(const std::string& name, const std::string& entry, const std::string& text)
    {
        pak::PakWriter writer;
        writer.addFile(entry, bytesOf(text), true);
        ASSERT_TRUE(writer.writeTo(m_folder.file(name)));
    }

    // The order is fixed by the zip library: an entry must be opened before data is written and
    // closed before the archive is, and closing the archive writes the directory that readers look
    // entries up in.
    static void writeZip(const std::string& path, const std::string& name, const std::string& data)
    {
        zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        zip_fileinfo info = {};
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      Z_DEFLATED, Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    static constexpr const char* kProgram = GAME_CLIENT_PATH;
    static constexpr const char* kTestDir = LAUNCH_TEST_DIR;

    TempFolder m_folder;
    std::string m_bundle;
    std::string m_writable;
};

TEST_F(GameClientTest, StartsHeadlessAndRunsTheMainScript)
{
    ASSERT_EQ(runProgram(kProgram, {"--headless", "--size", "64x48", "--frames", "2", "--bundle",
                                    m_bundle, "--writable", m_writable}),
              0);
    // The file starts with the script's path, which itself holds a newline, so the text is
    // compared by length and not split into lines.
    const std::string results = readFile(m_writable + "/startup_results.txt");
    const std::string startupFile = m_bundle + "/scripts/main.lua";
    // This has to be an ASSERT: it proves the text is at least as long as the path and its
    // newline, without which the substr below could throw.
    ASSERT_EQ(results.substr(0, startupFile.size() + 1), startupFile + "\n")
        << "__LUA_STARTUP_FILE__ is the script's path as it is";
    EXPECT_EQ(results.substr(startupFile.size() + 1), "cases 9\n") << "failed script cases";
}

} // namespace

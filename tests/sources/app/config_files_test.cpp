#include "app/config_files.h"

#include "app/pak_helpers.h"
#include "sources/app/AppFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Reads up to `length` bytes at the handle's position.
std::string readAt(FILE* file, size_t length)
{
    if (file == nullptr)
    {
        return "<null>";
    }
    std::string text(length, '\0');
    text.resize(std::fread(text.data(), 1, length, file));
    return text;
}

class ConfigFilesTest : public app_test::AppFixture
{
};

TEST_F(ConfigFilesTest, TablesComeFromTheNewestPakEntry)
{
    writePak("bundle/game_app.pak",
             {{"cfg/auto/items", "stale bundle items"}, {"cfg/auto/maps", "bundle maps"}});
    // The update stores its entries compressed.
    writePak("writable/game.pak",
             {{"cfg/auto/items", "updated items, updated items, updated items"}}, true);
    writeText("bundle/res/cfg/auto/items", "loose items");
    writeText("bundle/res/cfg/auto/loose", "loose table");
    openGamePak();

    struct Case
    {
        const char* name;
        uint32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {"items", 0, "updated items"}, // inflated, never the bundle's stale copy
        {"items", 8, "items, upd"},    {"maps", 0, "bundle maps"}, {"maps", 7, "maps"},
        {"loose", 6, "table"},         {"none", 0, "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAt(openConfigFile(c.name, c.offset), std::string(c.expected).size()),
                  c.expected);
        closeConfigFile(c.name);
    }
}

TEST_F(ConfigFilesTest, StreamsOfOneTableShareItsHandleUntilTheLastCloses)
{
    writeText("bundle/res/cfg/auto/loose", "0123456789");
    FILE* first = openConfigFile("loose", 2);
    FILE* second = openConfigFile("loose", 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(readAt(first, 2), "56"); // the shared position is the last one set
    closeConfigFile("loose");
    EXPECT_EQ(readAt(second, 1), "7"); // still open for the second stream
    closeConfigFile("loose");
    closeConfigFile("loose"); // one close too many changes nothing

    FILE* again = openConfigFile("loose", 0);
    EXPECT_EQ(readAt(again, 3), "012");
    closeConfigFile("loose");
}

TEST_F(ConfigFilesTest, WithoutPakHandlesOnlyLooseFilesAreRead)
{
    writePak("bundle/game_app.pak", {{"cfg/auto/maps", "pak maps"}});
    m_fileUtils->mountPackages("game_app.pak", nullptr);
    writeText("bundle/res/cfg/auto/maps", "loose maps");
    EXPECT_EQ(readAt(openConfigFile("maps", 0), 10), "loose maps");
    closeConfigFile("maps");

    openConfigPakFiles("game_app.pak", nullptr);
    EXPECT_EQ(readAt(openConfigFile("maps", 0), 8), "pak maps");
}

} // namespace

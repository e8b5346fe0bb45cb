/*
 * Checks where configuration tables are found and how long an opened one is kept. Tests lay out
 * bundle paks, an update pak and loose files, open the sources and read tables by name and offset.
 * The update wins over the bundle pak, which wins over loose files. Opens and closes of a loose
 * table have to balance, since it is shared until its last user closes it.
 */
#include "app/config_files.h"

#include "app/pak_helpers.h"
#include "sources/app/AppFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Up to `length` bytes where the table starts; "<null>" when no source holds it.
std::string readAt(const ConfigTableSource& source, size_t length)
{
    if (source.file == nullptr)
    {
        return "<null>";
    }
    std::string text(length, '\0');
    // The text shrinks to the bytes really read, so a table that is too short fails the
    // comparison.
    text.resize(source.file->readAt(source.start, text.data(), length));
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
    // Offsets count in the unpacked table: 8 skips "updated " and lands on "items, upd".
    const Case cases[] = {
        {"items", 0, "updated items"}, // inflated, never the bundle's stale copy
        {"items", 8, "items, upd"},    {"maps", 0, "bundle maps"}, {"maps", 7, "maps"},
        {"loose", 6, "table"},         {"none", 0, "<null>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ConfigTableSource source = openConfigFile(c.name, c.offset);
        EXPECT_EQ(readAt(source, std::string(c.expected).size()), c.expected);
        // Only sources with this flag are paired with a close.
        if (source.isTableSource)
        {
            closeConfigFile(c.name);
        }
    }
}

TEST_F(ConfigFilesTest, ALooseTableIsOpenedOnceAndForgottenAtItsLastUse)
{
    writeText("bundle/res/cfg/auto/loose", "0123456789");
    const ConfigTableSource first = openConfigFile("loose", 2);
    const ConfigTableSource second = openConfigFile("loose", 5);
    ASSERT_NE(first.file, nullptr);
    EXPECT_EQ(first.file, second.file);
    EXPECT_EQ(readAt(first, 2), "23"); // each use starts at its own offset
    EXPECT_EQ(readAt(second, 2), "56");

    closeConfigFile("loose");
    writeText("bundle/res/cfg/auto/loose", "changed");
    // This open adds a use to the one still held by the second source, so it takes two closes to
    // drop the file.
    EXPECT_EQ(openConfigFile("loose", 0).file, first.file) << "still in use by the second";
    closeConfigFile("loose");
    closeConfigFile("loose");
    closeConfigFile("loose"); // one close too many changes nothing

    const ConfigTableSource again = openConfigFile("loose", 0);
    EXPECT_EQ(readAt(again, 7), "changed");
    EXPECT_NE(again.file, first.file);
    closeConfigFile("loose");
}

TEST_F(ConfigFilesTest, WithoutPakSourcesOnlyLooseFilesAreRead)
{
    writePak("bundle/game_app.pak", {{"cfg/auto/maps", "pak maps"}});
    // Mounting the pak for the file utilities is not enough for tables. They are looked up in paks
    // only after openConfigPakFiles() below.
    m_fileUtils->mountPackages("game_app.pak", nullptr);
    writeText("bundle/res/cfg/auto/maps", "loose maps");
    EXPECT_EQ(readAt(openConfigFile("maps", 0), 10), "loose maps");
    closeConfigFile("maps");

    openConfigPakFiles("game_app.pak", nullptr);
    EXPECT_EQ(readAt(openConfigFile("maps", 0), 8), "pak maps");
}

} // namespace

/*
 * Checks the bookkeeping of the armature data manager: which names each file added, what removing
 * or purging takes away, and what is logged when a load fails. Tests write small JSON files, add
 * them by path and compare the record kept under that path with the data found by name. The two
 * views can differ, because data entries are shared by name across files while records belong to a
 * single path. The failure tests capture standard error around each call, so a line printed at the
 * wrong moment shows up as a mismatch.
 */
#include "extension/armature/SGArmatureDataManager.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDataReaderHelper.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/runtime/SGArmature.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d::extension;
using Names = std::vector<std::string>;

namespace
{

// Writes files whose record names are chosen by the test, so that two files can be made to clash
// or to stay apart.
class ArmatureDataManagerTest : public engine2d::test::ArmatureTest
{
protected:
    // A JSON file adding the armature and animation "name" and the texture "name-t".
    void writeArmature(const std::string& file, const std::string& name, int boneCount = 1)
    {
        // The bones are named "b0", "b1" and so on, with a comma before each one but the first. A
        // count of 0 gives an empty array, which is still valid JSON.
        std::string bones;
        for (int i = 0; i < boneCount; ++i)
        {
            bones +=
                (i == 0 ? "" : ",") + std::string(R"({"name": "b)") + std::to_string(i) + "\"}";
        }
        writeText(file, R"({"armature_data": [{"name": ")" + name +
                            R"(", "version": 1.1, "bone_data": [)" + bones +
                            R"(]}], "animation_data": [{"name": ")" + name +
                            R"("}], "texture_data": [{"name": ")" + name + R"(-t"}]})");
    }

    // A missing armature also gives 0, so only a count above 0 proves that the armature is there.
    static unsigned int boneCountOf(const std::string& name)
    {
        SGArmatureData* data = manager()->getArmatureData(name);
        return data != nullptr ? data->boneDataDic.count() : 0;
    }
};

} // namespace

TEST_F(ArmatureDataManagerTest, RecordsWhatEachFileAdded)
{
    writeArmature("hero.json", "hero");
    manager()->addArmatureFileInfo("hero.json");
    // Adding a file by its path alone switches automatic sheet loading on; the form with an image
    // and a plist switches it off.
    EXPECT_TRUE(manager()->isAutoLoadSpriteFile());
    const SGRelativeData* record = manager()->getRelativeData("hero.json");
    EXPECT_EQ(record->armatures, Names{"hero"});
    EXPECT_EQ(record->animations, Names{"hero"});
    EXPECT_EQ(record->textures, Names{"hero-t"});
    EXPECT_NE(manager()->getAnimationData("hero"), nullptr);
    EXPECT_NE(manager()->getTextureData("hero-t"), nullptr);

    // Loading it again neither reads it nor resets its record.
    writeArmature("hero.json", "other");
    manager()->addArmatureFileInfo("hero.json");
    EXPECT_EQ(manager()->getArmatureData("other"), nullptr);
    EXPECT_EQ(manager()->getRelativeData("hero.json")->armatures, Names{"hero"});
}

// Each armature file that cannot be loaded adds nothing and logs one line on standard error
// naming the file and the cause; loading it again adds none.
TEST_F(ArmatureDataManagerTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    for (const char* extension : {".json", ".xml", ".csb"})
    {
        writeText(std::string("empty") + extension, "");
    }
    writeText("damaged.json", R"({"armature_data": [)");
    writeText("damaged.xml", "<skeleton><armatures>");
    // These are 17 bytes, the number that the expected message for the binary file names.
    writeText("damaged.csb", "no container here");
    // The folder's files as the search finds them.
    const std::string at = folder.file("");
    // The JSON text ends after 19 characters, hence offset 19. The JSON and XML causes stop before
    // the parser's own wording, so the test does not depend on it.
    const std::pair<std::string, std::string> cases[] = {
        {"no-such-armature.json", "\"no-such-armature.json\": not found"},
        {"no-such-armature.xml", "\"no-such-armature.xml\": not found"},
        {"no-such-armature.csb", "\"no-such-armature.csb\": not found"},
        {"empty.json", "\"" + at + "empty.json\": empty file"},
        {"empty.xml", "\"" + at + "empty.xml\": empty file"},
        {"empty.csb", "\"" + at + "empty.csb\": empty file"},
        {"damaged.json", "\"" + at + "damaged.json\": JSON parse error at offset 19: "},
        {"damaged.xml", "\"" + at + "damaged.xml\": XML error at line 1: "},
        {"damaged.csb", "\"" + at +
                            "damaged.csb\": damaged binary container: 17 bytes are too few "
                            "for the 88-byte header\n"},
    };
    for (const auto& [name, cause] : cases)
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        manager()->addArmatureFileInfo(name);
        const std::string first = testing::internal::GetCapturedStderr();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(first.rfind("Engine2d: armature: cannot load " + cause, 0), 0u) << first;
        EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
        // A failed file still has a record, but one without armatures.
        EXPECT_TRUE(manager()->getRelativeData(name)->armatures.empty());

        // Removing the file makes the next add a real second attempt. The silence afterwards
        // therefore shows that the report is remembered, and not merely that the path was skipped.
        manager()->removeArmatureFileInfo(name);
        testing::internal::CaptureStderr();
        manager()->addArmatureFileInfo(name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A failed load is the one line its armatures give: asking for one by name adds none. A
// damaged XML file says what is wrong in words, with the line.
TEST_F(ArmatureDataManagerTest, AFailedLoadIsTheOnlyLineItsArmatureGives)
{
    writeText("damaged.xml", "<skeleton>\n<armatures>\n<armature name=\"hero\">\n</skeleton>\n");
    const std::pair<std::string, std::string> cases[] = {
        {"hero.json", "Engine2d: armature: cannot load \"hero.json\": not found\n"},
        {"damaged.xml", "Engine2d: armature: cannot load \"" + folder.file("damaged.xml") +
                            "\": XML error at line 3: the element \"armature\" is not closed by "
                            "its own end tag\n"},
    };
    for (const auto& [name, line] : cases)
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        manager()->addArmatureFileInfo(name);
        // The armature cannot be created, but as long as a failed file is registered this adds no
        // line of its own to the captured text.
        EXPECT_EQ(SGArmature::create("hero"), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
        // Takes the failed file out again. One left behind would also silence the message expected
        // after the loop.
        manager()->removeArmatureFileInfo(name);
    }
    // With no failed file left, a name nothing loaded is reported on its own.
    testing::internal::CaptureStderr();
    EXPECT_EQ(SGArmature::create("hero"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: armature \"hero\": no armature data loaded under that name\n");
}

// Two files with separate names show that a removal takes only what the file's own record lists:
// "hero" goes from all three tables and "foe" stays.
TEST_F(ArmatureDataManagerTest, RemovingAFileUnloadsItsDataAndLetsItLoadAgain)
{
    writeArmature("hero.json", "hero");
    writeArmature("foe.json", "foe");
    manager()->addArmatureFileInfo("hero.json");
    manager()->addArmatureFileInfo("foe.json");
    manager()->removeArmatureFileInfo("hero.json");
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("hero"), nullptr);
    EXPECT_EQ(manager()->getTextureData("hero-t"), nullptr);
    EXPECT_NE(manager()->getArmatureData("foe"), nullptr);
    // The path must be forgotten by the reader as well, or the add below would be skipped as
    // already loaded.
    EXPECT_FALSE(SGDataReaderHelper::sharedDataReaderHelper()->isConfigFileLoaded("hero.json"));

    manager()->addArmatureFileInfo("hero.json");
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr);

    // A path never added changes nothing.
    manager()->removeArmatureFileInfo("never.json");
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr);
    EXPECT_NE(manager()->getArmatureData("foe"), nullptr);
}

// Entries are keyed by name and do not count their files. Removing the first file deletes the
// entry although its content came from the second, so files sharing a name cannot be unloaded
// independently.
TEST_F(ArmatureDataManagerTest, TwoFilesOfOneNameShareTheEntry)
{
    writeArmature("first.json", "hero", 1);
    writeArmature("second.json", "hero", 2);
    manager()->addArmatureFileInfo("first.json");
    manager()->addArmatureFileInfo("second.json");
    // One bone would mean that the first file's entry had survived.
    EXPECT_EQ(boneCountOf("hero"), 2u) << "the second replaces the first";
    manager()->removeArmatureFileInfo("first.json");
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr) << "removing either removes it";
}

TEST_F(ArmatureDataManagerTest, SheetsAreRecordedUnderTheirConfigurationPath)
{
    // No configuration path is given here, so the sheet is recorded under the empty path.
    manager()->addSpriteFrameFromFile("loose.plist", "loose.png");
    writeArmature("hero.json", "hero");
    manager()->addArmatureFileInfo("hero.png", "hero.plist", "hero.json");
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    EXPECT_EQ(manager()->getRelativeData("")->plistFiles, Names{"loose.plist"});
    EXPECT_EQ(manager()->getRelativeData("hero.json")->plistFiles, Names{"hero.plist"});
    manager()->removeArmatureFileInfo("hero.json");
    // Removing a configuration file leaves sheets added without one alone.
    EXPECT_EQ(manager()->getRelativeData("")->plistFiles, Names{"loose.plist"});
}

// Sheet names are relative to the folder of the configuration file, and their extension is
// replaced: "sheets/hero0.json" in "res/hero.json" becomes "res/sheets/hero0.plist". A name
// without an extension just gets ".plist".
TEST_F(ArmatureDataManagerTest, JsonSheetsLoadWithTheFileWhenLoadedAutomatically)
{
    writeText("res/hero.json",
              R"({"config_file_path": ["sheets/hero0.json", "hero1"], "armature_data": []})");
    manager()->addArmatureFileInfo("res/hero.json");
    EXPECT_EQ(manager()->getRelativeData("res/hero.json")->plistFiles,
              (Names{"res/sheets/hero0.plist", "res/hero1.plist"}));
}

TEST_F(ArmatureDataManagerTest, PurgeGivesAFreshManager)
{
    writeArmature("hero.json", "hero");
    manager()->addArmatureFileInfo("hero.json");
    SGArmatureDataManager::purge();
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    // Loading by path alone had switched this on, so false shows that the settings are reset
    // together with the data.
    EXPECT_FALSE(manager()->isAutoLoadSpriteFile());
    manager()->addArmatureFileInfo("hero.json");
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr) << "every file can load again";
}

/*
 * Loads armature files that list sprite sheets and checks that the frames and their textures reach
 * the shared caches. Each test writes its images, plists and ExportJson under res/ first, then has
 * the shared manager load the ExportJson and looks the frames up by name in the shared sprite
 * frame cache. The manager and the caches are process-wide, so purgeCaches() must empty them or
 * one test's frames would be found by the next. One test loads asynchronously and needs frames
 * stepped; the other loads in a single blocking call.
 */
#include "extension/armature/SGArmatureDataManager.h"

#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using engine2d::SGSpriteFrameCache;
using engine2d::extension::SGArmatureDataManager;

namespace
{

// Sprite sheets of armature files, with real textures: a headless GL surface, the texture
// and frame caches, and the armature data purged after each test.
class ArmatureSheetTest : public engine2d_test::TextureCacheTest
{
protected:
    void purgeCaches() override
    {
        // The manager that loads the sheets goes first, then the frames, and the base class clears
        // its own caches last, so users go before what they use.
        SGArmatureDataManager::purge();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        TextureCacheTest::purgeCaches();
    }

    // A sheet of one frame named frameName, with its picture.
    void writeSheet(const std::string& stem, const std::string& frameName)
    {
        writeImage(stem + ".png", 4, 4);
        // The plist names no image, so the picture has to be found from the sheet's own name:
        // res/hero0.plist goes with res/hero0.png.
        folder.write(stem + ".plist",
                     toBytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                             "<key>frames</key><dict><key>" +
                             frameName +
                             "</key><dict><key>frame</key><string>{{0,0},{2,2}}</string>"
                             "</dict></dict></dict></plist>"));
    }

    static SGSpriteFrameCache* frames()
    {
        return SGSpriteFrameCache::sharedSpriteFrameCache();
    }
};

} // namespace

TEST_F(ArmatureSheetTest, AsynchronousLoadsAddTheSheetsOnTheMainThreadAndUnloadWithTheFile)
{
    folder.makeFolder("res");
    writeSheet("res/hero0", "arm.png");
    writeSheet("res/hero1", "leg.png");
    // The listed names are relative to the ExportJson's folder: "hero0.png" here stands for
    // res/hero0.png.
    folder.write("res/hero.ExportJson",
                 toBytes(R"({"armature_data": [{"name": "hero", "version": 1.1}],
                             "config_file_path": ["hero0.png", "hero1.png"]})"));
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureFileInfoAsync("res/hero.ExportJson", nullptr, nullptr);
    // No callback is passed, so the test polls. 2000 rounds with a sleep of 1 ms give the load at
    // least two seconds; if that runs out, the assertion after the loop fails.
    for (int frame = 0; frame < 2000 && manager->getArmatureData("hero") == nullptr; ++frame)
    {
        stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(manager->getArmatureData("hero"), nullptr);
    ASSERT_NE(frames()->spriteFrameByName("arm.png"), nullptr);
    EXPECT_NE(frames()->spriteFrameByName("arm.png")->getTexture(), nullptr);
    // No frame is stepped after the data appeared, so both sheets must already be in by then, not
    // just the first.
    EXPECT_NE(frames()->spriteFrameByName("leg.png"), nullptr);

    manager->removeArmatureFileInfo("res/hero.ExportJson");
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    EXPECT_EQ(frames()->spriteFrameByName("arm.png"), nullptr);
    EXPECT_EQ(frames()->spriteFrameByName("leg.png"), nullptr);
}

// A listed sheet is read with the image of its own name; when the sheet names another image,
// one line says which is read.
TEST_F(ArmatureSheetTest, ListedSheetsReadTheImageOfTheirOwnNameAndSaySoWhenTheyNameAnother)
{
    folder.makeFolder("res");
    writeSheet("res/hero0", "arm.png");
    // The image that the plist names does exist, so a missing file cannot be the reason for
    // reading hero0.png.
    writeImage("res/atlas.png", 8, 8);
    // Overwrites the plist from writeSheet() but leaves its hero0.png in place.
    folder.write("res/hero0.plist",
                 toBytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                         "<key>frames</key><dict><key>arm.png</key><dict><key>frame</key>"
                         "<string>{{0,0},{2,2}}</string></dict></dict>"
                         "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                         "<key>textureFileName</key><string>atlas.png</string></dict>"
                         "</dict></plist>"));
    folder.write("res/hero.ExportJson",
                 toBytes(R"({"armature_data": [{"name": "hero", "version": 1.1}],
                             "config_file_path": ["hero0.png"]})"));
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    testing::internal::CaptureStderr();
    manager->addArmatureFileInfo("res/hero.ExportJson");
    // Compares the whole captured text, so a second line or any other output during the load fails
    // too.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: armature: the sprite sheet \"res/hero0.plist\" names the image \"" +
                  folder.file("res/atlas.png") + "\"; it is read with \"" +
                  folder.file("res/hero0.png") + "\", the image of the sheet's own name\n");
    ASSERT_NE(frames()->spriteFrameByName("arm.png"), nullptr);
    // Compares pointers: the cache must return for hero0.png the very texture that the frame
    // holds.
    EXPECT_EQ(frames()->spriteFrameByName("arm.png")->getTexture(),
              engine2d::SGTextureCache::sharedTextureCache()->addImage("res/hero0.png"));
}

/*
 * Exercises asynchronous loading of armature files: a request passes a file, a target and an
 * optional selector to the manager, a loader thread works in real time, and results arrive while
 * the test steps frames. The fixture writes small files, starts loads and steps frames until
 * enough progress reports are in. Tests then compare the reported values, the data the manager
 * holds and the retain counts, which show whether targets were let go. One recorder serves a whole
 * test, so its reports add up over several loads.
 */
#include "extension/armature/SGDataReaderHelper.h"

#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "lib/engine2d/extension/armature/ArmatureTest.h"
#include "lib/engine2d/extension/armature/armature_dump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace engine2d::extension;

namespace
{

// Hears the progress of asynchronous loads, with the frame each report came in.
class ProgressRecorder : public engine2d::SGObject
{
public:
    // Appends to both lists together, so reports[i] came in during frames[i].
    void onProgress(float progress)
    {
        reports.push_back(progress);
        frames.push_back(currentFrame);
    }

    std::vector<float> reports;
    std::vector<int> frames;
    // Stays 0 until runUntilReports steps a frame, so reports made inside the load call itself are
    // stamped 0 in a fresh recorder.
    int currentFrame = 0;
};

class AsyncArmatureTest : public engine2d::test::ArmatureTest
{
protected:
    void TearDown() override
    {
        recorder.reset();
        ArmatureTest::TearDown();
    }

    // Writes an armature with the single bone "b". The name is pasted into the JSON unescaped, so
    // it must hold no quotes or backslashes.
    void writeArmature(const std::string& file, const std::string& name)
    {
        writeText(file, R"({"armature_data": [{"name": ")" + name +
                            R"(", "version": 1.1, "bone_data": [{"name": "b"}]}]})");
    }

    // The recorder is passed as target even without a selector, so a test can check that its
    // reference is dropped when there is nothing to call.
    void loadAsync(const std::string& file, bool withSelector = true)
    {
        manager()->addArmatureFileInfoAsync(
            file, recorder.get(),
            withSelector ? engine2d::scheduleCallbackOf(&ProgressRecorder::onProgress) : nullptr);
    }

    // Steps frames until count reports have arrived (bounded: the loader thread works in real
    // time, so a frame that finds no result yet waits a little).
    void runUntilReports(size_t count)
    {
        // The count is the total since the recorder was made, so a later call in the same test
        // must include the earlier reports. The limit of 2000 frames turns a load that never
        // reports into a failure below instead of an endless loop.
        for (int frame = 0; frame < 2000 && recorder->reports.size() < count; ++frame)
        {
            // Counted before the step, so a report delivered during runFrames carries this frame's
            // number.
            ++recorder->currentFrame;
            runFrames(1, 1.0f / 60.0f);
            if (recorder->reports.size() < count)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // Equality also catches a frame that delivers more than was asked for. A failed ASSERT
        // leaves just this helper; the calling test runs on.
        ASSERT_EQ(recorder->reports.size(), count);
    }

    // adopt takes over the reference made by new, so the retain count is 1 while no load holds the
    // target.
    engine2d::Retained<ProgressRecorder> recorder =
        engine2d::Retained<ProgressRecorder>::adopt(new ProgressRecorder());
};

} // namespace

TEST_F(AsyncArmatureTest, ReportsProgressOneResultPerFrame)
{
    for (const char* name : {"a", "b", "c"})
    {
        writeArmature(std::string(name) + ".json", name);
        loadAsync(std::string(name) + ".json");
    }
    EXPECT_EQ(manager()->getArmatureData("a"), nullptr) << "nothing arrives before a frame";
    runUntilReports(3);
    // Each value is finished loads over requested loads: 1/3, 2/3, then 3/3.
    EXPECT_EQ(recorder->reports, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));
    // Strictly rising frame numbers show that results ready together are still handed over in
    // separate frames.
    EXPECT_LT(recorder->frames[0], recorder->frames[1]);
    EXPECT_LT(recorder->frames[1], recorder->frames[2]);
    for (const char* name : {"a", "b", "c"})
    {
        ASSERT_NE(manager()->getArmatureData(name), nullptr) << name;
        EXPECT_EQ(manager()->getRelativeData(std::string(name) + ".json")->armatures,
                  std::vector<std::string>{name});
    }
    EXPECT_EQ(recorder->retainCount(), 1u) << "the targets are released";

    // A new busy period counts from zero again.
    writeArmature("d.json", "d");
    loadAsync("d.json");
    // Three reports from the first period plus the one for d.json.
    runUntilReports(4);
    EXPECT_EQ(recorder->reports.back(), 1.0f);
}

TEST_F(AsyncArmatureTest, AFileAlreadyLoadedReportsAtOnce)
{
    writeArmature("a.json", "a");
    manager()->addArmatureFileInfo("a.json");
    loadAsync("a.json");
    // No frame has run yet, so this report was made inside the call.
    EXPECT_EQ(recorder->reports, std::vector<float>{1.0f}) << "1 when nothing is outstanding";

    writeArmature("b.json", "b");
    writeArmature("c.json", "c");
    loadAsync("b.json");
    loadAsync("c.json");
    loadAsync("b.json");
    // The second request for b.json reports at once with the progress so far, 0 of 2 files. The
    // loads of b and c themselves stay silent until a frame runs.
    EXPECT_EQ(recorder->reports, (std::vector<float>{1.0f, 0.0f}));
    // Two immediate reports plus one for b and one for c; the last stands at 2 of 2.
    runUntilReports(4);
    EXPECT_EQ(recorder->reports.back(), 1.0f);
}

TEST_F(AsyncArmatureTest, ATargetWithoutSelectorIsReleasedToo)
{
    writeArmature("a.json", "a");
    loadAsync("a.json", false);
    // One reference is the fixture's, the other belongs to the pending load.
    EXPECT_EQ(recorder->retainCount(), 2u);
    // Without a selector no report ever comes, so the loop watches the manager instead of using
    // runUntilReports.
    for (int frame = 0; frame < 2000 && manager()->getArmatureData("a") == nullptr; ++frame)
    {
        runFrames(1, 1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(manager()->getArmatureData("a"), nullptr);
    EXPECT_EQ(recorder->retainCount(), 1u);
}

TEST_F(AsyncArmatureTest, APurgeWhileLoadingDropsThePendingWork)
{
    for (int i = 0; i < 8; ++i)
    {
        const std::string name = "hero" + std::to_string(i);
        writeArmature(name + ".json", name);
        loadAsync(name + ".json");
    }
    runFrames(1, 1.0f / 60.0f);
    // Zero or one, depending on how far the loader thread has come, so the number is read rather
    // than assumed. At least seven of the eight loads are still pending.
    const size_t reported = recorder->reports.size();
    SGArmatureDataManager::purge();
    EXPECT_EQ(recorder->retainCount(), 1u) << "queued targets are released";
    EXPECT_EQ(scheduler->retainCount(), 1u) << "nothing stays scheduled";
    runFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(recorder->reports.size(), reported) << "no progress after the purge";
    EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u);

    // The reader starts a new thread for the next request.
    writeArmature("late.json", "late");
    loadAsync("late.json");
    runUntilReports(reported + 1);
    EXPECT_NE(manager()->getArmatureData("late"), nullptr);
}

TEST_F(AsyncArmatureTest, AProgressHandlerMayPurge)
{
    // Tears the manager down from inside the manager's own progress call.
    struct Purger : ProgressRecorder
    {
        void purgeNow(float)
        {
            ++calls;
            SGArmatureDataManager::purge();
        }
        int calls = 0;
    };
    engine2d::Retained<Purger> purger = engine2d::Retained<Purger>::adopt(new Purger());
    writeArmature("a.json", "a");
    writeArmature("b.json", "b");
    manager()->addArmatureFileInfoAsync("a.json", purger.get(),
                                        engine2d::scheduleCallbackOf(&Purger::purgeNow));
    manager()->addArmatureFileInfoAsync("b.json", purger.get(),
                                        engine2d::scheduleCallbackOf(&Purger::purgeNow));
    for (int frame = 0; frame < 2000 && purger->calls == 0; ++frame)
    {
        runFrames(1, 1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // These frames would let the other load report if the purge had left it pending.
    runFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(purger->calls, 1);
    // Both loads held the purger: the reference of the one being reported and that of the one
    // dropped by the purge must be gone.
    EXPECT_EQ(purger->retainCount(), 1u);
}

TEST_F(AsyncArmatureTest, UnknownExtensionsAreDecodedAsXmlOnlyWhenAsynchronous)
{
    writeText("hero.txt", R"(<skeleton><armatures><armature name="hero"/></armatures></skeleton>)");
    manager()->addArmatureFileInfo("hero.txt");
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    // Clears what the synchronous call recorded for the file, since a file known as loaded reports
    // at once instead of being read.
    manager()->removeArmatureFileInfo("hero.txt");
    loadAsync("hero.txt");
    runUntilReports(1);
    EXPECT_NE(manager()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(manager()->getRelativeData("hero.txt")->armatures, std::vector<std::string>{"hero"});
}

TEST_F(AsyncArmatureTest, AllFormatsLoadOnTheLoaderThread)
{
    armaturewriter::ArmatureLayout layout = armaturewriter::makeSampleArmature(3, 2, 3);
    // Sheets are left out here; the next test covers them.
    layout.sheets.clear();
    writeJsonAndCsb("hero", layout);
    writeText("hero.xml", armaturewriter::writeArmatureXml(layout));
    for (const char* file : {"hero.json", "hero.csb", "hero.xml"})
    {
        SCOPED_TRACE(file);
        // The three files carry the same armature, so a format must not find the data of the one
        // before it.
        SGArmatureDataManager::purge();
        manager()->addArmatureFileInfo(file);
        // The synchronous result serves as the reference, so the test needs no field values of its
        // own.
        const std::string synchronous = engine2d::test::ArmatureDump::of(manager());
        SGArmatureDataManager::purge();
        loadAsync(file);
        runUntilReports(recorder->reports.size() + 1);
        EXPECT_EQ(engine2d::test::ArmatureDump::of(manager()), synchronous);
    }
}

TEST_F(AsyncArmatureTest, SheetsLoadOnTheMainThreadUnderTheRequestedFile)
{
    writeText("res/hero.json", R"({"config_file_path": ["sheets/hero0.json", "hero1.json"]})");
    writeText("res/foe.json", R"({"config_file_path": ["ignored.json"]})");
    loadAsync("res/hero.json");
    manager()->addArmatureFileInfoAsync(
        "foe.png", "foe.plist", "res/foe.json", recorder.get(),
        engine2d::scheduleCallbackOf(&ProgressRecorder::onProgress));
    runUntilReports(2);
    // Listed sheets are resolved against the folder of the requested file and take the extension
    // .plist: "sheets/hero0.json" in res/hero.json becomes "res/sheets/hero0.plist".
    EXPECT_EQ(manager()->getRelativeData("res/hero.json")->plistFiles,
              (std::vector<std::string>{"res/sheets/hero0.plist", "res/hero1.plist"}));
    EXPECT_EQ(manager()->getRelativeData("res/foe.json")->plistFiles,
              std::vector<std::string>{"foe.plist"})
        << "an explicit sheet replaces the listed ones";
}

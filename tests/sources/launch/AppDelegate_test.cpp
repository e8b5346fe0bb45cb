/*
 * Launches the real application delegate on a headless surface for one frame and checks what
 * happens in which order. launch puts the test's script modules after the engine's own; their
 * register functions, the Lua globals they add and the notification observers all append to the
 * shared events list, which each test compares as a whole. The main script written into a
 * temporary bundle folder calls those globals, so the life-cycle changes happen while the
 * application is running.
 */
#include "launch/AppDelegate.h"

#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/linux/desktop_options.h"
#include "core/platform/linux/run_application.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNAudioManager.h"
#include "sound/platform/SNSoundEngine.h"
#include "soundmaker/sound_writer.h"
#include "support/FakeFrameClock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>
#include <vector>

using namespace engine2d;

namespace
{

// What the test module saw; reset by each test.
std::vector<std::string> events;

// Records the two life-cycle notifications.
class NotificationLog : public SGObject
{
public:
    void onBackground(SGObject* object)
    {
        // Tells a null argument from any other, so the expected list also proves that the
        // notification is posted without an object.
        events.push_back(object == nullptr ? "background posted" : "with an object");
    }

    void onForeground(SGObject* object)
    {
        events.push_back(object == nullptr ? "foreground posted" : "with an object");
    }
};

// Owned by the test that sets it.
NotificationLog* notificationLog = nullptr;

int registerObservers(lua_State*)
{
    events.push_back("observers");
    SGNotificationCenter* centre = SGNotificationCenter::sharedNotificationCenter();
    // The observer is the test's global pointer, so it has to be set before the launch and stay
    // alive until the launch has returned.
    centre->addObserver(notificationLog, notificationCallbackOf(&NotificationLog::onBackground),
                        "APP_ENTER_BACKGROUND_EVENT", nullptr);
    centre->addObserver(notificationLog, notificationCallbackOf(&NotificationLog::onForeground),
                        "APP_ENTER_FOREGROUND_EVENT", nullptr);
    return 0;
}

std::string directorState()
{
    SGDirector* director = SGDirector::sharedDirector();
    // Turns the interval back into frames per second; adding a half before the cast rounds to the
    // nearest whole number, so that 59.99 gives 60 and not 59.
    return std::string(director->isPaused() ? "paused" : "running") + " at " +
           std::to_string(static_cast<int>(1.0 / director->getAnimationInterval() + 0.5));
}

// The script global lifecycle(): the application goes to the background and comes back.
int lifecycle(lua_State*)
{
    SGApplication* application = SGApplication::sharedApplication();
    application->onEnterBackground();
    // The state is read after onEnterBackground returns, so the entries of the observers come
    // before this one.
    events.push_back("background: " + directorState());
    application->onEnterForeground();
    events.push_back("foreground: " + directorState());
    return 0;
}

// The script global musicLifecycle(): music plays, the application goes to the background and
// comes back.
int musicLifecycle(lua_State*)
{
    sound::SimpleAudioEngine* audio = sound::SimpleAudioEngine::sharedEngine();
    // Looped, so the music cannot run out between the checks and be taken for paused.
    audio->playBackgroundMusic("music.wav", true);
    const auto musicState = [audio]
    { return std::string(audio->isBackgroundMusicPlaying() ? "music playing" : "music still"); };
    events.push_back(musicState());
    SGApplication* application = SGApplication::sharedApplication();
    application->onEnterBackground();
    events.push_back("background: " + musicState());
    application->onEnterForeground();
    events.push_back("foreground: " + musicState());
    return 0;
}

int registerMusicModule(lua_State* L)
{
    lua_register(L, "musicLifecycle", musicLifecycle);
    return 1;
}

int registerTestModule(lua_State* L)
{
    events.push_back("test module");
    lua_register(L, "lifecycle", lifecycle);
    return 1;
}

int refuseNetwork(lua_State* L)
{
    events.push_back("network refused");
    // luaL_error does not return: it leaves through Lua's error handling, so the entry above has
    // to be pushed first.
    return luaL_error(L, "no network");
}

int acceptNetwork(lua_State*)
{
    events.push_back("network");
    return 1;
}

class AppDelegateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The list is global and would otherwise still hold the entries of the test before.
        events.clear();
        // After calling lifecycle, the script writes its own startup path to a file next to
        // itself. That the file exists shows the script ran to its end, and its content shows
        // which path it was given.
        m_folder.write("bundle/scripts/main.lua",
                       toBytes("lifecycle()\n"
                               "local file = io.open(__LUA_STARTUP_FILE__ .. '.ran', 'wb')\n"
                               "file:write(__LUA_STARTUP_FILE__)\n"
                               "file:close()\n"));
        m_folder.makeFolder("writable");
    }

    static std::vector<uint8_t> toBytes(const std::string& text)
    {
        return std::vector<uint8_t>(text.begin(), text.end());
    }

    // Launches with the engine's script modules followed by the given ones.
    int launch(const std::vector<engine2d::ScriptModule>& modules)
    {
        DesktopOptions options;
        options.surface.kind = GLSurfaceKind::kHeadless;
        options.surface.width = 32;
        options.surface.height = 24;
        // The run ends by itself after a single frame, so runApplication returns to the test.
        options.frameLimit = 1;
        options.bundleFolder = m_folder.file("bundle/");
        options.writableFolder = m_folder.file("writable/");
        engine2d_test::FakeFrameClock clock;
        std::vector<engine2d::ScriptModule> scriptModules = app::engineScriptModules();
        scriptModules.insert(scriptModules.end(), modules.begin(), modules.end());
        // A local object, so the delegate is destroyed before launch returns and the tests can
        // check what is left afterwards.
        AppDelegate application(scriptModules);
        return runApplication(application, options, &clock);
    }

    TempFolder m_folder;
};

TEST_F(AppDelegateTest, ALaunchRefusedByTheNetworkModuleRunsNoScript)
{
    // The module with a null register function is passed over: the launch goes on to the network
    // module, whose error then ends it with status 1.
    const int status = launch({{"test", registerTestModule},
                               {"voice", nullptr},
                               {"network", refuseNetwork, true}});
    EXPECT_EQ(status, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"test module", "network refused"}));
    // With no lifecycle entries above and no file here, the main script was never started, not
    // merely cut short.
    EXPECT_FALSE(m_folder.exists("bundle/scripts/main.lua.ran"));
}

TEST_F(AppDelegateTest, TheMainScriptRunsAfterEveryModuleAndSeesTheLifeCycle)
{
    notificationLog = new NotificationLog();
    const int status = launch({{"test", registerTestModule},
                               {"observers", registerObservers},
                               {"network", acceptNetwork, true}});
    // Only now that the application is gone can the observer be released.
    notificationLog->release();
    notificationLog = nullptr;
    EXPECT_EQ(status, 0);
    // The modules register in the order given, and the script starts after the last one. In the
    // background the director is paused and its rate lowered to 4 frames per second; coming back
    // restores 60.
    EXPECT_EQ(events, (std::vector<std::string>{"test module", "observers", "network",
                                                "background posted", "background: paused at 4",
                                                "foreground posted", "foreground: running at 60"}));
    const std::vector<uint8_t> startupFile = m_folder.read("bundle/scripts/main.lua.ran");
    EXPECT_EQ(std::string(startupFile.begin(), startupFile.end()),
              m_folder.file("bundle/scripts/main.lua"));
}

TEST_F(AppDelegateTest, MusicPausesInTheBackgroundAndTheSoundEndsWithTheApplication)
{
    std::string error;
    // The tone must be in the bundle before the launch, because the script plays it by its bare
    // name.
    ASSERT_TRUE(
        soundmaker::writeTone(m_folder.file("bundle/music.wav"), soundmaker::ToneSpec(), error))
        << error;
    // Replaces the script from SetUp, which calls a global that this test does not register.
    m_folder.write("bundle/scripts/main.lua", toBytes("musicLifecycle()\n"));
    // Set before the launch, so that the sound engine opens a loopback device and the test needs
    // no sound hardware.
    sound::platform::SNSoundEngine::setAudioDeviceFactory(
        [] { return std::make_unique<sound::platform::OpenALLoopbackDevice>(); });
    const int status = launch({{"music", registerMusicModule, true}});
    // The factory is global state, so it is put back before the checks and later tests do not
    // inherit it.
    sound::platform::SNSoundEngine::setAudioDeviceFactory(nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"music playing", "background: music still",
                                                "foreground: music playing"}));
    // Ending the application must also have destroyed the audio manager; existingManager lets the
    // test look without asking for a new one.
    EXPECT_EQ(sound::platform::SNAudioManager::existingManager(), nullptr);
}

} // namespace

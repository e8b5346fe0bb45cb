#include "launch/AppDelegate.h"

#include "app/config_files.h"
#include "app/pak_helpers.h"
#include "app/sdk/KitSettings.h"
#include "app/sdk/SdkKitBridge.h"
#include "app/video/QVVideoPlayer.h"
#include "app/voice/SimulatedSpeechEngine.h"
#include "app/voice/ViEngineDelegate.h"
#include "app/voice/lua/VoiceHandlers.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/label_nodes/engine_labels.h"
#include "core/label_nodes/render_caches.h"
#include "core/log/SGLog.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/linux/SGDirectorCaller.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/scheduler/SGScheduler.h"
#include "extension/reader/gui/gui_reader_registration.h"
#include "gui/manager/UIManager.h"
#include "gui/widget/widget_settings.h"
#include "launch/startup_script.h"
#include "package/pak_mount.h"
#include "platformkit/KitMainQueuePump.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "sound/AudioFramePump.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/platform/SNAudioManager.h"

#include <utility>

using namespace engine2d;

AppDelegate::AppDelegate(std::vector<ScriptModule> scriptModules)
    : m_scriptModules(std::move(scriptModules))
{
    // Before anything mounts a pak or makes the director: the file utilities read paks with
    // the pak library (a damaged entry of the writable game pak is noted for the next start),
    // the director purges the render caches, and the statistics display and the on-screen log
    // draw with labels.
    SGFileUtils::setPakOpener(&pak::openMountedPak);
    pak::setDamagedEntryHandler(&app::noteDamagedGamePakEntry);
    installRenderCaches();
    installEngineLabels();
    // UI files name their widget classes and each widget's reader by class name, and timeline
    // node files hold UI widgets.
    extension::registerGUIReaderClasses();
}

AppDelegate::~AppDelegate()
{
    app::SdkKitBridge::sharedInstance().applicationWillTerminate();
    app::SdkKitBridge::sharedInstance().shutdown();
    app::ViEngineDelegate::destroyInstance();
    app::VoiceHandlers::reset();
    app::QVVideoPlayerImpl::reset();
    sound::SimpleAudioEngine::end();
    closeConfigPakFiles();
    // The UI library's textures and shaders belong to this launch's GL context, and its
    // script listeners to this launch's Lua state.
    gui::UIManager::sharedManager()->uninit();
    gui::setEventHandlerCaller(nullptr);
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
    uninstallEngineLabels();
    uninstallRenderCaches();
}

void AppDelegate::stopFrameDriver()
{
    // Setting the interval started the frame driver; a refused launch runs no frame.
    if (SGDirectorCaller* caller = SGDirectorCaller::currentDirectorCaller())
    {
        caller->getPacer().stop();
    }
}

const ProjectConfig& AppDelegate::getProjectConfig() const
{
    return m_projectConfig;
}

bool AppDelegate::onLaunch()
{
    SGEGLView* view = SGEGLView::sharedOpenGLView();
    if (view == nullptr)
    {
        SGLogError("launch: there is no GL view");
        return false;
    }
    SGDirector* director = SGDirector::sharedDirector();
    director->attachGLView(view);
    // A window shows the intro video's overlay; off-screen, a video ends at once.
    app::QVVideoPlayerImpl::setShowsOverlay(view->getSurface().getCapabilities().hasWindow);
    director->setProjection(kSGDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60.0);
    // The scheduler keeps the pump for the program's run; it idles once the sound has ended.
    auto* audioPump = new sound::AudioFramePump();
    director->getScheduler()->scheduleUpdateForTarget(audioPump, 0, false);
    audioPump->release();

    SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
    fileUtils->addSearchPath("res/");
    fileUtils->addSearchPath("update_res/");

    // The platform kit answers through its main queue, drained each frame. The SDK facade gets
    // its manager and the kit its configuration before any script runs; without the settings
    // file the kit's configuration fails, and the manager still answers what needs no kit.
    auto* kitPump = new platformkit::KitMainQueuePump();
    director->getScheduler()->scheduleUpdateForTarget(kitPump, 0, false);
    kitPump->release();
    const std::optional<app::KitSettings> settings =
        app::KitSettings::load(fileUtils->getWritablePath());
    const app::KitSettings kitSettings = settings.value_or(app::KitSettings());
    app::SdkKitBridge::sharedInstance().initsdk(
        kitSettings, fileUtils->fullPathForFilename(kitSettings.channelConfig));
    if (settings)
    {
        app::ViEngineDelegate::setConfiguration({settings->speechAppKey, settings->speechSecretKey});
        app::SpeechSimulation& speech = app::SimulatedSpeechEngine::simulation();
        speech.isInitSucceeding = settings->isSpeechInitSucceeding;
        speech.response = settings->speechResponse;
        speech.error = settings->speechError;
        speech.delaySeconds = static_cast<float>(settings->speechDelayMs) / 1000.0f;
        app::QVVideoPlayerImpl::setDurationSeconds(static_cast<float>(settings->videoDurationMs) /
                                                   1000.0f);
    }

    setScriptModules(m_scriptModules);
    SGLuaEngine* engine = SGLuaEngine::sharedEngine();
    if (engine == nullptr)
    {
        SGLogError("launch: the Lua engine cannot be made");
        stopFrameDriver();
        return false;
    }
    SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
    SGLuaStack* stack = engine->getLuaStack();

    const std::string path =
        app::normalizeScriptPath(fileUtils->fullPathForFilename("scripts/main.lua"));
    for (const std::string& folder : app::getScriptSearchFolders(path))
    {
        stack->addScriptSearchPath(folder.c_str());
    }
    stack->setScriptRootFolder(app::getBundleFolder(path));
    app::setStartupFileGlobal(stack->getLuaState(), path);
    app::resetPakStartState();
    // A start-up script that does not load leaves the game nothing to run: the launch is
    // refused before any frame. Errors it raises while running are the game's to handle.
    if (!stack->loadScriptFile(path.c_str()))
    {
        stack->clearStack();
        SGLogError("launch: the start-up script %s does not load", path.c_str());
        stopFrameDriver();
        return false;
    }
    stack->callFunction(0);
    stack->clearStack();
    // The seeding failure is logged where it happened and reported by the program.
    if (!app::getSeedingFailure().empty())
    {
        stopFrameDriver();
        return false;
    }
    return true;
}

void AppDelegate::onEnterBackground()
{
    SGDirector* director = SGDirector::sharedDirector();
    director->stopAnimation();
    director->pause();
    sound::SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    sound::SimpleAudioEngine::sharedEngine()->pauseAllEffects();
    SGNotificationCenter::sharedNotificationCenter()->postNotification("APP_ENTER_BACKGROUND_EVENT",
                                                                       nullptr);
}

void AppDelegate::onEnterForeground()
{
    sound::platform::SNAudioManager::sharedManager()->audioSessionSetActive(true);
    SGDirector* director = SGDirector::sharedDirector();
    director->startAnimation();
    director->resume();
    sound::SimpleAudioEngine::sharedEngine()->resumeBackgroundMusic();
    sound::SimpleAudioEngine::sharedEngine()->resumeAllEffects();
    SGNotificationCenter::sharedNotificationCenter()->postNotification("APP_ENTER_FOREGROUND_EVENT",
                                                                       nullptr);
}

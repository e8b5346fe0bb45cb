#include "core/director/SGDirector.h"

#include "core/director/engine_caches.h"
#include "core/layers/SGScene.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "core/touch/SGTouchDispatcher.h"
#include "core/view/SGEGLViewProtocol.h"

// The director's scene stack, the switch between scenes at the start of a frame, and the
// shutdown that follows end.
namespace engine2d
{

void SGDirector::runWithScene(SGScene* scene)
{
    // Refused here rather than in pushScene, so the line names the call the script made.
    if (scene == nullptr)
    {
        SGLogError("director: runWithScene refused a null scene");
    }
    else
    {
        pushScene(scene);
    }
    startAnimation();
}

void SGDirector::pushScene(SGScene* scene)
{
    if (scene == nullptr)
    {
        SGLogError("director: pushScene refused a null scene");
        return;
    }
    m_sendCleanupToScene = false;
    m_scenesStack.emplace_back(scene);
    m_nextScene = scene;
}

void SGDirector::replaceScene(SGScene* scene)
{
    if (scene == nullptr || m_scenesStack.empty())
    {
        SGLogError("director: replaceScene refused (%s)",
                    scene == nullptr ? "null scene" : "no scene to replace");
        return;
    }
    m_sendCleanupToScene = true;
    m_scenesStack.back().reset(scene);
    m_nextScene = scene;
}

void SGDirector::popScene()
{
    if (m_scenesStack.empty())
    {
        SGLogError("director: popScene refused on an empty scene stack");
        return;
    }
    m_scenesStack.pop_back();
    if (m_scenesStack.empty())
    {
        end();
        return;
    }
    m_sendCleanupToScene = true;
    m_nextScene = m_scenesStack.back().get();
}

void SGDirector::popToRootScene()
{
    popToSceneStackLevel(1);
}

void SGDirector::popToSceneStackLevel(int level)
{
    if (level <= 0)
    {
        end();
        return;
    }
    if (static_cast<size_t>(level) >= m_scenesStack.size())
    {
        return;
    }
    while (m_scenesStack.size() > static_cast<size_t>(level))
    {
        // Held through its exit: the stack may hold the only other reference.
        Retained<SGScene> top = m_scenesStack.back();
        if (top->isRunning())
        {
            top->onExitTransitionStart();
            top->onExit();
        }
        top->cleanup();
        m_scenesStack.pop_back();
    }
    m_nextScene = m_scenesStack.back().get();
    m_sendCleanupToScene = false;
}

SGScene* SGDirector::getRunningScene() const
{
    return m_runningScene.get();
}

SGScene* SGDirector::getNextScene() const
{
    return m_nextScene;
}

unsigned int SGDirector::getSceneCount() const
{
    return static_cast<unsigned int>(m_scenesStack.size());
}

bool SGDirector::isSendCleanupToScene() const
{
    return m_sendCleanupToScene;
}

void SGDirector::end()
{
    m_isEndRequested = true;
}

bool SGDirector::isEndRequested() const
{
    return m_isEndRequested;
}

void SGDirector::switchToNextScene()
{
    SGScene* running = m_runningScene.get();
    const bool isRunningTransition = running != nullptr && running->isTransitionScene();
    const bool isNextTransition = m_nextScene != nullptr && m_nextScene->isTransitionScene();
    // A transition scene exits the outgoing scene and enters the incoming one itself.
    if (!isNextTransition && running != nullptr)
    {
        // A scene popped by popToSceneStackLevel has exited already; it exits once.
        if (running->isRunning())
        {
            running->onExitTransitionStart();
            running->onExit();
        }
        if (m_sendCleanupToScene)
        {
            running->cleanup();
        }
    }
    m_runningScene.reset(m_nextScene);
    m_nextScene = nullptr;
    // A finishing transition has entered its incoming scene already; a scene popped back
    // from under a transition left the scene graph with it and is entered again here.
    const bool isEnteredByTransition =
        isRunningTransition && m_runningScene && m_runningScene->isRunning();
    if (!isEnteredByTransition && m_runningScene)
    {
        m_runningScene->onEnter();
        m_runningScene->onEnterTransitionDidFinish();
    }
}

void SGDirector::shutdown()
{
    const auto step = [this](const char* name)
    {
        if (m_shutdownObserver)
        {
            m_shutdownObserver(name);
        }
    };
    step("unscheduleAll");
    m_scheduler->unscheduleAll();
    step("removeAllDelegates");
    m_touchDispatcher->removeAllDelegates();
    // A switch still pending never happens: the running scene exits with no successor.
    m_nextScene = nullptr;
    SGScene* const cleanedUp = m_runningScene.get();
    if (m_runningScene)
    {
        step("exitRunningScene");
        Retained<SGScene> running = m_runningScene;
        if (running->isRunning())
        {
            running->onExitTransitionStart();
            running->onExit();
        }
        running->cleanup();
        m_runningScene.reset();
    }
    step("removeAllScenes");
    // The scenes below the running one exited when they were covered but were never cleaned
    // up: their nodes' actions and timers hold the nodes, which hold the action manager and
    // scheduler, so without a cleanup they would outlive the director.
    {
        // Taken off the director first: a script's cleanup handler may change the stack.
        const std::vector<Retained<SGScene>> stacked = std::move(m_scenesStack);
        m_scenesStack.clear();
        for (const Retained<SGScene>& scene : stacked)
        {
            if (scene.get() != cleanedUp)
            {
                scene->cleanup();
            }
        }
    }
    step("stopAnimation");
    stopAnimation();
    step("releaseStatsLabels");
    forgetStatsLabels();
    step("hideLogOverlay");
    hideLogOverlay();
    for (const EnginePurge& purge : shutdownPurges())
    {
        step(purge.name);
        if (purge.run != nullptr)
        {
            purge.run();
        }
    }
    if (m_openGLView != nullptr)
    {
        step("endView");
        const std::unique_ptr<SGEGLViewProtocol> view = std::move(m_openGLView);
        view->endView();
    }
    step("releaseDirector");
    // The last reference: the destructor runs here, so nothing may touch the director after.
    release();
}

} // namespace engine2d

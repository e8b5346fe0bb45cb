#include "core/layers/SGTransitionScene.h"

#include "core/actions/SGAction.h"
#include "core/actions/SGCallFunc.h"
#include "core/config/SGCamera.h"
#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/touch/SGTouchDispatcher.h"

namespace engine2d
{

namespace
{

void setTouchDispatch(bool isOn)
{
    SGDirector* director = SGDirector::currentDirector();
    if (director != nullptr && director->getTouchDispatcher() != nullptr)
    {
        director->getTouchDispatcher()->setDispatchEvents(isOn);
    }
}

// Back to the untransformed pose the kinds start their animations from.
void resetPose(SGNode* scene, bool isVisible)
{
    scene->setVisible(isVisible);
    scene->setPosition(SGPoint(0.0f, 0.0f));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
    scene->getCamera()->restore();
}

} // namespace

SGTransitionScene::SGTransitionScene() = default;

SGTransitionScene::~SGTransitionScene() = default;

SGTransitionScene* SGTransitionScene::create(float duration, SGScene* scene)
{
    return createInitialised<SGTransitionScene>([duration, scene](SGTransitionScene* transition)
                                                { return transition->initWithDuration(duration, scene); });
}

bool SGTransitionScene::initWithDuration(float duration, SGScene* scene)
{
    if (!init())
    {
        return false;
    }
    SGScene* running = SGDirector::currentDirector()->getRunningScene();
    if (scene == nullptr || scene == running)
    {
        SGLogError("transition: refused %s", scene == nullptr ? "a null incoming scene"
                                                               : "the running scene as incoming");
        return false;
    }
    m_duration = duration;
    m_inScene.reset(scene);
    m_outScene.reset(running != nullptr ? running : SGScene::create());
    if (!m_outScene)
    {
        return false;
    }
    orderScenes();
    return true;
}

void SGTransitionScene::orderScenes()
{
    m_isInSceneOnTop = true;
}

bool SGTransitionScene::isTransitionScene() const
{
    return true;
}

void SGTransitionScene::onEnter()
{
    SGLayer::onEnter();
    setTouchDispatch(false);
    // The empty scene that stands in when nothing ran was never entered: its actions (the
    // finishing one, for some kinds) would never run.
    if (!m_outScene->isRunning())
    {
        m_outScene->onEnter();
    }
    m_outScene->onExitTransitionStart();
    m_inScene->onEnter();
    // A replace took the outgoing scene off the director's stack: this transition is the
    // last to hold it, so it cleans it up too. A push leaves it there to come back to.
    SGDirector* director = SGDirector::currentDirector();
    m_isSendCleanupToScene = director != nullptr && director->isSendCleanupToScene();
}

void SGTransitionScene::onExit()
{
    SGLayer::onExit();
    setTouchDispatch(true);
    m_outScene->onExit();
    // Only a switch to the incoming scene hands it over; any other end of the transition
    // (another scene, the director's end, an exit by hand) takes the incoming scene along.
    SGDirector* director = SGDirector::currentDirector();
    m_isInSceneHandedOver = director != nullptr && director->getNextScene() == m_inScene.get();
    if (m_isInSceneHandedOver)
    {
        m_inScene->onEnterTransitionDidFinish();
    }
    else if (m_inScene->isRunning())
    {
        m_inScene->onExitTransitionStart();
        m_inScene->onExit();
    }
    stopTransitionActions();
}

void SGTransitionScene::cleanup()
{
    SGScene::cleanup();
    if (m_isSendCleanupToScene)
    {
        m_outScene->cleanup();
    }
    // An incoming scene that never ran on its own would otherwise keep the actions and
    // callbacks it started, and they keep it alive.
    if (!m_isInSceneHandedOver)
    {
        m_inScene->cleanup();
    }
}

void SGTransitionScene::draw()
{
    SGScene::draw();
    SGScene* lower = m_isInSceneOnTop ? m_outScene.get() : m_inScene.get();
    SGScene* upper = m_isInSceneOnTop ? m_inScene.get() : m_outScene.get();
    lower->visit();
    upper->visit();
}

void SGTransitionScene::finish()
{
    resetPose(m_inScene.get(), true);
    resetPose(m_outScene.get(), false);
    scheduleCallback(static_cast<SGScheduleCallback>(&SGTransitionScene::switchScene), 0.0f);
}

void SGTransitionScene::swapVisibility()
{
    m_inScene->setVisible(true);
    m_outScene->setVisible(false);
}

void SGTransitionScene::switchScene(float dt)
{
    unscheduleCallback(static_cast<SGScheduleCallback>(&SGTransitionScene::switchScene));
    SGDirector::currentDirector()->replaceScene(m_inScene.get());
    m_outScene->setVisible(true);
}

void SGTransitionScene::runTransitionAction(SGNode* node, SGAction* action)
{
    m_runningActions.push_back(RunningAction{Retained<SGNode>(node), Retained<SGAction>(action)});
    node->runAction(action);
}

void SGTransitionScene::runOnScenes(SGAction* inAction, SGAction* outAction)
{
    runTransitionAction(m_inScene.get(), inAction);
    runTransitionAction(m_outScene.get(), outAction);
}

void SGTransitionScene::stopTransitionActions()
{
    // After a full run the actions are done and these stops find nothing to remove.
    for (const RunningAction& running : m_runningActions)
    {
        running.node->stopAction(running.action.get());
    }
    m_runningActions.clear();
    unscheduleCallback(static_cast<SGScheduleCallback>(&SGTransitionScene::switchScene));
}

SGScene* SGTransitionScene::getInScene() const
{
    return m_inScene.get();
}

SGScene* SGTransitionScene::getOutScene() const
{
    return m_outScene.get();
}

float SGTransitionScene::getDuration() const
{
    return m_duration;
}

bool SGTransitionScene::isInSceneOnTop() const
{
    return m_isInSceneOnTop;
}

SGSize SGTransitionScene::windowSize() const
{
    return SGDirector::currentDirector()->getWinSize();
}

SGFiniteTimeAction* SGTransitionScene::finishAction()
{
    return SGCallFunc::createWithTarget(this, static_cast<SEL_CallFunc>(&SGTransitionScene::finish));
}

SGFiniteTimeAction* SGTransitionScene::swapVisibilityAction()
{
    return SGCallFunc::createWithTarget(
        this, static_cast<SEL_CallFunc>(&SGTransitionScene::swapVisibility));
}

} // namespace engine2d

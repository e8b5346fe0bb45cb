#include "core/node/SGNode.h"

#include "core/layers/SGScene.h"
#include "core/script/SGScriptEngineProtocol.h"

// The node's part in touch dispatch: registration with its scene and the hand-off of touches
// to its script listeners.
namespace engine2d
{

namespace
{
constexpr int kPhaseBegan = 0;
constexpr int kPhaseMoved = 1;
constexpr int kPhaseEnded = 2;
constexpr int kPhaseCancelled = 3;
constexpr int kPhaseAdded = 4;
constexpr int kPhaseRemoved = 5;
} // namespace

SGScene* SGNode::getScene()
{
    if (!m_isRunning || m_parent == nullptr)
    {
        return nullptr;
    }
    SGNode* root = m_parent;
    while (root->m_parent != nullptr)
    {
        root = root->m_parent;
    }
    // A plain root answers null (it has no parent); a scene overrides this to answer itself.
    return root->getScene();
}

void SGNode::registerTouchWithScene()
{
    if (SGScene* scene = getScene())
    {
        scene->addTouchableNode(this);
    }
}

void SGNode::unregisterTouchWithScene()
{
    if (SGScene* scene = getScene())
    {
        scene->removeTouchableNode(this);
    }
}

bool SGNode::isTouchCaptureEnabled() const
{
    return m_isTouchCaptureEnabled;
}

void SGNode::setTouchCaptureEnabled(bool enabled)
{
    m_isTouchCaptureEnabled = enabled;
}

bool SGNode::isTouchSwallowEnabled() const
{
    return m_isTouchSwallowEnabled;
}

void SGNode::setTouchSwallowEnabled(bool enabled)
{
    m_isTouchSwallowEnabled = enabled;
}

bool SGNode::isTouchEnabled() const
{
    return m_isTouchEnabled;
}

void SGNode::setTouchEnabled(bool enabled)
{
    if (enabled == m_isTouchEnabled)
    {
        return;
    }
    m_isTouchEnabled = enabled;
    if (!m_isRunning)
    {
        return;
    }
    if (enabled)
    {
        registerTouchWithScene();
    }
    else
    {
        unregisterTouchWithScene();
    }
}

void SGNode::setTouchMode(int mode)
{
    if (mode == m_touchMode)
    {
        return;
    }
    m_touchMode = mode;
    // The scene reads the mode at registration, so a registered node registers again.
    if (m_isTouchEnabled)
    {
        setTouchEnabled(false);
        setTouchEnabled(true);
    }
}

int SGNode::getTouchMode() const
{
    return m_touchMode;
}

int SGNode::executeScriptTouchHandler(int phase, SGTouch* touch, bool isTargetPhase)
{
    SGScriptEngineProtocol* engine = listeningScriptEngine();
    return engine != nullptr ? engine->handleTouchEvent(this, phase, touch, isTargetPhase) : 0;
}

int SGNode::executeScriptTouchesHandler(int phase, SGSet* touches, bool isTargetPhase)
{
    SGScriptEngineProtocol* engine = listeningScriptEngine();
    return engine != nullptr ? engine->handleTouchesEvent(this, phase, touches, isTargetPhase) : 0;
}

bool SGNode::sgTouchCaptureBegan(SGTouch* touch, SGNode* target)
{
    if (listeningScriptEngine() == nullptr)
    {
        return true;
    }
    return executeScriptTouchHandler(kPhaseBegan, touch, false) != 0;
}

bool SGNode::sgTouchCaptureMoved(SGTouch* touch, SGNode* target)
{
    if (listeningScriptEngine() == nullptr)
    {
        return true;
    }
    return executeScriptTouchHandler(kPhaseMoved, touch, false) != 0;
}

void SGNode::sgTouchCaptureEnded(SGTouch* touch, SGNode* target)
{
    executeScriptTouchHandler(kPhaseEnded, touch, false);
}

void SGNode::sgTouchCaptureCancelled(SGTouch* touch, SGNode* target)
{
    executeScriptTouchHandler(kPhaseCancelled, touch, false);
}

void SGNode::sgTouchesCaptureBegan(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseBegan, touches, false);
}

void SGNode::sgTouchesCaptureMoved(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseMoved, touches, false);
}

void SGNode::sgTouchesCaptureEnded(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseEnded, touches, false);
}

void SGNode::sgTouchesCaptureCancelled(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseCancelled, touches, false);
}

void SGNode::sgTouchesCaptureAdded(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseAdded, touches, false);
}

void SGNode::sgTouchesCaptureRemoved(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kPhaseRemoved, touches, false);
}

bool SGNode::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kPhaseBegan, touch, true);
    return true;
}

void SGNode::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kPhaseMoved, touch, true);
}

void SGNode::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kPhaseEnded, touch, true);
}

void SGNode::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kPhaseCancelled, touch, true);
}

void SGNode::sgTouchesBegan(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseBegan, touches, true);
}

void SGNode::sgTouchesMoved(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseMoved, touches, true);
}

void SGNode::sgTouchesEnded(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseEnded, touches, true);
}

void SGNode::sgTouchesCancelled(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseCancelled, touches, true);
}

void SGNode::sgTouchesAdded(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseAdded, touches, true);
}

void SGNode::sgTouchesRemoved(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kPhaseRemoved, touches, true);
}

} // namespace engine2d

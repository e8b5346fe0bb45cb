/*
 * Connects a node to touch dispatch through the scene at the top of its tree, and turns each touch
 * callback into a script call with a phase number. The capture callbacks pass false for
 * isTargetPhase and the plain ones pass true, which is how a script tells the two rounds apart.
 * Enabling touch registers the node at once only while it is running; otherwise just the flag
 * changes.
 */
#include "core/node/SGNode.h"

#include "core/layers/SGScene.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "core/touch/SGTouchDispatcher.h"

// The node's part in touch dispatch: registration with its scene and the hand-off of touches
// to its script listeners.
namespace engine2d
{

namespace
{
// Phases past the dispatcher's four, for multi-touch script listeners.
constexpr int kPhaseAdded = 4;
// Both phase numbers are handed to the script engine as they are, so script listeners depend on
// these values.
constexpr int kPhaseRemoved = 5;
} // namespace

SGScene* SGNode::getScene()
{
    // A node that is not running has no scene, even when its parent chain leads to one.
    // Registering and unregistering therefore do nothing before the node runs or after it stops.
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
    // Stops a node from being registered twice, or unregistered when it never was. It is also why
    // setTouchMode has to switch off before switching on.
    if (enabled == m_isTouchEnabled)
    {
        return;
    }
    m_isTouchEnabled = enabled;
    // The flag is already stored at this point, but there is no scene to tell yet.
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
        // Both calls are needed, since setTouchEnabled(true) alone would return early on an
        // unchanged flag. On a node that is not running the pair only flips the flag and puts it
        // back.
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
    // The answer is 0 when no engine is listening, the same as a script's own 0. Callers that must
    // tell these apart ask listeningScriptEngine first.
    return engine != nullptr ? engine->handleTouchEvent(this, phase, touch, isTargetPhase) : 0;
}

int SGNode::executeScriptTouchesHandler(int phase, SGSet* touches, bool isTargetPhase)
{
    SGScriptEngineProtocol* engine = listeningScriptEngine();
    return engine != nullptr ? engine->handleTouchesEvent(this, phase, touches, isTargetPhase) : 0;
}

bool SGNode::sgTouchCaptureBegan(SGTouch* touch, SGNode* target)
{
    // With no listener the capture round must let the touch through. The handler's 0 would
    // otherwise be read as a refusal, so this case is answered before the call.
    if (listeningScriptEngine() == nullptr)
    {
        return true;
    }
    return executeScriptTouchHandler(kSGTouchBegan, touch, false) != 0;
}

bool SGNode::sgTouchCaptureMoved(SGTouch* touch, SGNode* target)
{
    // The same rule as for the began phase: no listener means true, and otherwise any nonzero
    // script answer counts as true.
    if (listeningScriptEngine() == nullptr)
    {
        return true;
    }
    return executeScriptTouchHandler(kSGTouchMoved, touch, false) != 0;
}

void SGNode::sgTouchCaptureEnded(SGTouch* touch, SGNode* target)
{
    executeScriptTouchHandler(kSGTouchEnded, touch, false);
}

void SGNode::sgTouchCaptureCancelled(SGTouch* touch, SGNode* target)
{
    executeScriptTouchHandler(kSGTouchCancelled, touch, false);
}

void SGNode::sgTouchesCaptureBegan(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kSGTouchBegan, touches, false);
}

void SGNode::sgTouchesCaptureMoved(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kSGTouchMoved, touches, false);
}

void SGNode::sgTouchesCaptureEnded(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kSGTouchEnded, touches, false);
}

void SGNode::sgTouchesCaptureCancelled(SGSet* touches, SGNode* target)
{
    executeScriptTouchesHandler(kSGTouchCancelled, touches, false);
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
    executeScriptTouchHandler(kSGTouchBegan, touch, true);
    // The script's answer is ignored here, unlike in the capture round, so this default accepts
    // the touch whatever the listener returns.
    return true;
}

void SGNode::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kSGTouchMoved, touch, true);
}

void SGNode::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kSGTouchEnded, touch, true);
}

void SGNode::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
    executeScriptTouchHandler(kSGTouchCancelled, touch, true);
}

void SGNode::sgTouchesBegan(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kSGTouchBegan, touches, true);
}

void SGNode::sgTouchesMoved(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kSGTouchMoved, touches, true);
}

void SGNode::sgTouchesEnded(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kSGTouchEnded, touches, true);
}

void SGNode::sgTouchesCancelled(SGSet* touches, SGEvent* event)
{
    executeScriptTouchesHandler(kSGTouchCancelled, touches, true);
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

/*
 * Implements a window-sized node that passes accelerometer samples and keypad presses on to script
 * listeners. The enabled flags record what the layer wants, while registration with the director's
 * devices follows the running state: onEnter registers, onExit unregisters, and the setters act at
 * once only on a running layer. Without a director the device calls are skipped, though the flags
 * still change.
 */
#include "core/layers/SGLayer.h"

#include "core/director/SGDirector.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/layers/create_initialised.h"
#include "core/device/SGAccelerometer.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"

namespace engine2d
{

namespace
{
// The accelerometer is given one delegate at a time, so the latest call wins, and passing null
// disconnects whichever layer was set.
void setAccelerometerReceiver(SGAccelerometerDelegate* delegate)
{
    SGDirector* director = SGDirector::currentDirector();
    if (director != nullptr && director->getAccelerometer() != nullptr)
    {
        director->getAccelerometer()->setDelegate(delegate);
    }
}

SGKeypadDispatcher* keypadDispatcher()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getKeypadDispatcher() : nullptr;
}
} // namespace

SGLayer::SGLayer()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setTouchMode(kSGTouchesOneByOne);
}

SGLayer* SGLayer::create()
{
    return createInitialised<SGLayer>([](SGLayer* layer) { return layer->init(); });
}

// The window size comes from the director, so initialisation fails when there is none.
bool SGLayer::init()
{
    SGDirector* director = SGDirector::currentDirector();
    if (director == nullptr)
    {
        return false;
    }
    const SGSize size = director->getWinSize();
    setContentSize(size);
    setCascadeBoundingBox(SGRect(0.0f, 0.0f, size.width, size.height));
    setTouchEnabled(false);
    m_isAccelerometerEnabled = false;
    return true;
}

void SGLayer::onEnter()
{
    SGNode::onEnter();
    if (m_isAccelerometerEnabled)
    {
        setAccelerometerReceiver(this);
    }
    if (m_isKeypadEnabled)
    {
        if (SGKeypadDispatcher* dispatcher = keypadDispatcher())
        {
            dispatcher->addDelegate(this);
        }
    }
}

void SGLayer::onExit()
{
    if (m_isAccelerometerEnabled)
    {
        setAccelerometerReceiver(nullptr);
    }
    if (m_isKeypadEnabled)
    {
        if (SGKeypadDispatcher* dispatcher = keypadDispatcher())
        {
            dispatcher->removeDelegate(this);
        }
    }
    SGNode::onExit();
}

// Registers a second time because another layer's onExit clears the receiver without checking
// whose it is. A layer leaving after this one entered would otherwise cut off its samples.
void SGLayer::onEnterTransitionDidFinish()
{
    if (m_isAccelerometerEnabled)
    {
        setAccelerometerReceiver(this);
    }
    SGNode::onEnterTransitionDidFinish();
}

// Null means either that nobody listens or that no script engine is set; callers drop the event in
// both cases.
SGScriptEngineProtocol* SGLayer::scriptEngineForListeners() const
{
    if (getListeners() == nullptr)
    {
        return nullptr;
    }
    return SGScriptEngineHolder::sharedHolder()->getScriptEngine();
}

void SGLayer::onAcceleration(SGAcceleration* sample)
{
    if (SGScriptEngineProtocol* engine = scriptEngineForListeners())
    {
        engine->handleAccelerometerEvent(this, sample);
    }
}

bool SGLayer::isAccelerometerEnabled() const
{
    return m_isAccelerometerEnabled;
}

void SGLayer::setAccelerometerEnabled(bool enabled)
{
    // Returning early on an unchanged value matters when disabling: a layer that was never enabled
    // must not clear a receiver belonging to another.
    if (enabled == m_isAccelerometerEnabled)
    {
        return;
    }
    m_isAccelerometerEnabled = enabled;
    if (isRunning())
    {
        setAccelerometerReceiver(enabled ? this : nullptr);
    }
}

// The interval is not stored. A call made while the layer is disabled or not running is lost, so
// it has to come after both enabling and entering.
void SGLayer::setAccelerometerInterval(double seconds)
{
    if (!m_isAccelerometerEnabled || !isRunning())
    {
        return;
    }
    SGDirector* director = SGDirector::currentDirector();
    if (director != nullptr && director->getAccelerometer() != nullptr)
    {
        director->getAccelerometer()->setAccelerometerInterval(static_cast<float>(seconds));
    }
}

bool SGLayer::isKeypadEnabled() const
{
    return m_isKeypadEnabled;
}

void SGLayer::setKeypadEnabled(bool enabled)
{
    // This check keeps a running layer from being added to or removed from the dispatcher twice.
    if (enabled == m_isKeypadEnabled)
    {
        return;
    }
    m_isKeypadEnabled = enabled;
    // A layer that is not running only keeps the flag; onEnter adds it to the dispatcher later.
    if (!isRunning())
    {
        return;
    }
    if (SGKeypadDispatcher* dispatcher = keypadDispatcher())
    {
        if (enabled)
        {
            dispatcher->addDelegate(this);
        }
        else
        {
            dispatcher->removeDelegate(this);
        }
    }
}

void SGLayer::keyBackClicked()
{
    if (SGScriptEngineProtocol* engine = scriptEngineForListeners())
    {
        engine->handleKeypadEvent(this, kTypeBackClicked);
    }
}

void SGLayer::keyMenuClicked()
{
    if (SGScriptEngineProtocol* engine = scriptEngineForListeners())
    {
        engine->handleKeypadEvent(this, kTypeMenuClicked);
    }
}

} // namespace engine2d

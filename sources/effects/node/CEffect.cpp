/*
 * Builds an effect's children from a cached description and plays them period by period. init has
 * to succeed before play does anything. play starts the first period and schedules onLoopEnd,
 * which starts further periods until the count is used up and then calls stop. Placed layers hang
 * under foreign parents and do not inherit the effect's transform, so each transform setter passes
 * its value to them as well as to the effect.
 */
#include "effects/node/CEffect.h"

#include "core/log/SGLog.h"
#include "effects/controls/CKeyFrameControl.h"
#include "effects/data/CEffectData.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/node/CAudioEffect.h"
#include "effects/node/CPictureEffect.h"
#include "effects/node/CPuppetEffect.h"

#include <algorithm>

namespace qkfx
{

namespace
{

// Effects nested inside each other deeper than this are not loaded.
constexpr size_t kMaxNesting = 16;

// The descriptions whose children are being built, outermost first: a nested effect that
// names one of them would nest without end.
std::vector<const CEffectData*>& descriptionsInBuild()
{
    // One chain shared by all effects: init pushes its description while its children are built,
    // so an init nested in that step sees its ancestors.
    static std::vector<const CEffectData*> chain;
    return chain;
}

// The caller owns the new child's reference; an unknown kind gives null.
CChildEffect* makeChildEffect(uint8_t kind)
{
    switch (kind)
    {
    case kChildAudio:
        return new CAudioEffect();
    case kChildPuppet:
        return new CPuppetEffect();
    case kChildPicture:
        return new CPictureEffect();
    default:
        return nullptr;
    }
}

} // namespace

CEffect::CEffect() = default;

CEffect::~CEffect()
{
    // Children go first, while the layers that hold them still exist.
    removeChildEffects();
    mirror([](engine2d::SGNode* layer) { layer->removeFromParentAndCleanup(true); });
    // In this order, not the members' reverse one.
    m_frontLayer.reset();
    m_backLayer.reset();
    m_description.reset();
}

void CEffect::removeChildEffects()
{
    for (CChildEffect* child : m_children)
    {
        child->removeFromParentAndCleanup(true);
    }
    m_children.clear();
}

engine2d::SGNode* CEffect::layerOrSelf(const engine2d::Retained<engine2d::SGNode>& layer) const
{
    return layer ? layer.get() : const_cast<CEffect*>(this);
}

void CEffect::placeLayer(engine2d::Retained<engine2d::SGNode>& layer, engine2d::SGNode* parent)
{
    // With no layer placed, passing the effect itself as parent changes nothing; with one placed,
    // this keeps the layer from being added to itself.
    if (parent == nullptr || parent == layerOrSelf(layer))
    {
        return;
    }
    if (!layer)
    {
        layer.reset(engine2d::SGNode::create());
    }
    if (layer->getParent() != nullptr)
    {
        // No cleanup, so the layer's running actions and callbacks survive the move to the new
        // parent.
        layer->removeFromParentAndCleanup(false);
    }
    parent->addChild(layer.get());
}

bool CEffect::init(const char* fileName, engine2d::SGNode* frontParent,
                   engine2d::SGNode* backParent)
{
    // Cleared first, so each early return below leaves an effect that play ignores.
    m_loaded = false;
    if (m_playing)
    {
        stop();
    }
    removeChildEffects();
    placeLayer(m_frontLayer, frontParent);
    placeLayer(m_backLayer, backParent);

    CEffectData* description = CEffectDataCache::getInstance()->getEffectData(fileName);
    if (description == nullptr)
    {
        return false;
    }
    std::vector<const CEffectData*>& chain = descriptionsInBuild();
    if (chain.size() >= kMaxNesting ||
        std::find(chain.begin(), chain.end(), description) != chain.end())
    {
        engine2d::SGLogError("effect: \"%s\" nests itself or too many effects; it is not loaded",
                              fileName);
        return false;
    }
    m_description.reset(description);
    m_remainingLoops = description->getLoop();
    const int32_t divide = description->getDivide();

    chain.push_back(description);
    for (const auto& childData : description->getChildren())
    {
        CChildEffect* child = makeChildEffect(childData->kind);
        if (child == nullptr)
        {
            continue;
        }
        child->init(childData.get());
        // m_children holds plain pointers; the layer's reference keeps the child alive after the
        // release below. With divide 2, a child on layer 1 goes to the back and one on layer 2 to
        // the front.
        m_children.push_back(child);
        (childData->layer < divide ? getBackLayer() : getFrontLayer())->addChild(child);
        child->release();
    }
    // Only ancestors are refused: once popped, the same description may be used again by a
    // sibling.
    chain.pop_back();
    m_loaded = true;
    return true;
}

void CEffect::play(int32_t loops)
{
    if (!m_loaded)
    {
        return;
    }
    if (m_playing)
    {
        stop();
    }
    // Example: play(3) with 60 frames. The first period leaves 2, the timer at 2 s leaves 1, at 4
    // s leaves 0, and at 6 s onLoopEnd stops the effect.
    m_remainingLoops = loops != 0 ? loops : m_description->getLoop();
    const int32_t frames = m_description->getFrames();
    if (m_remainingLoops == 0 || frames < 1)
    {
        return;
    }
    m_playing = true;
    startPeriod();
    scheduleCallback(engine2d::scheduleCallbackOf(&CEffect::onLoopEnd),
                     static_cast<float>(frames) * kEffectFrameSeconds);
    if (m_description->getEventFrame() >= 0)
    {
        // Scheduled once per play and not per period: event frame 15 is reported 0.5 s after play
        // begins.
        scheduleCallbackOnce(engine2d::scheduleCallbackOf(&CEffect::onEventFrame),
                             static_cast<float>(m_description->getEventFrame()) *
                                 kEffectFrameSeconds);
    }
    // Undoes the hiding done by an earlier stop.
    setVisible(true);
}

void CEffect::startPeriod()
{
    for (CChildEffect* child : m_children)
    {
        child->replay();
    }
    // A negative count is left alone, so onLoopEnd keeps starting periods until stop is called.
    if (m_remainingLoops > 0)
    {
        --m_remainingLoops;
    }
}

void CEffect::stop()
{
    // Must come before m_playing is cleared, since resume does nothing on an effect that is not
    // playing and the children would stay paused.
    if (m_paused)
    {
        resume();
    }
    if (!m_playing)
    {
        return;
    }
    // Cleared before the listener is told, so a stop called from the listener returns at once.
    m_playing = false;
    for (CChildEffect* child : m_children)
    {
        child->stop();
    }
    unscheduleCallback(engine2d::scheduleCallbackOf(&CEffect::onLoopEnd));
    unscheduleCallback(engine2d::scheduleCallbackOf(&CEffect::onEventFrame));
    setVisible(false);
    // Last, so that a listener may call play again without the steps above undoing it.
    firePlayEvent();
}

void CEffect::pause()
{
    if (!m_playing || m_paused)
    {
        return;
    }
    m_paused = true;
    // This also holds the effect's own period and event timers, so the current period continues
    // where it left off.
    pauseSchedulerAndActions();
    for (CChildEffect* child : m_children)
    {
        child->pause();
    }
}

void CEffect::resume()
{
    if (!m_playing || !m_paused)
    {
        return;
    }
    m_paused = false;
    for (CChildEffect* child : m_children)
    {
        child->resume();
    }
    resumeSchedulerAndActions();
}

void CEffect::releaseChildren()
{
    // Stops while the children still exist, so each one gets its stop call.
    stop();
    removeChildEffects();
}

void CEffect::firePlayEvent()
{
    sendEvent(kPlayEventStopped);
}

void CEffect::sendEvent(PlayEvent kind)
{
    EffectEventSink* sink = EffectEventSink::current();
    // Without a listener or an installed sink, the event is dropped.
    if (m_playEventHandler < 0 || sink == nullptr)
    {
        return;
    }
    sink->onPlayEvent(this, m_playEventHandler, kind);
}

int CEffect::setPlayEventHandler(int handler)
{
    const int previous = m_playEventHandler;
    m_playEventHandler = handler;
    return previous;
}

void CEffect::setChildrenOpacity(uint8_t opacity)
{
    for (CChildEffect* child : m_children)
    {
        child->applyOpacity(opacity);
    }
}

void CEffect::setColor(const engine2d::sgColor3B& colour)
{
    for (CChildEffect* child : m_children)
    {
        child->applyColor(colour);
    }
}

void CEffect::onLoopEnd(float /*seconds*/)
{
    if (m_remainingLoops != 0)
    {
        startPeriod();
    }
    else
    {
        stop();
    }
}

void CEffect::onEventFrame(float /*seconds*/)
{
    sendEvent(kPlayEventFrame);
}

template <typename Call> void CEffect::mirror(Call&& call)
{
    if (m_frontLayer)
    {
        call(m_frontLayer.get());
    }
    if (m_backLayer)
    {
        call(m_backLayer.get());
    }
}

void CEffect::setScaleX(float scaleX)
{
    mirror([=](engine2d::SGNode* layer) { layer->setScaleX(scaleX); });
    // The explicit base call is needed: an unqualified one would call this override again without
    // end. The other setters follow the same pattern.
    SGNode::setScaleX(scaleX);
}

void CEffect::setScaleY(float scaleY)
{
    mirror([=](engine2d::SGNode* layer) { layer->setScaleY(scaleY); });
    SGNode::setScaleY(scaleY);
}

void CEffect::setScale(float scale)
{
    mirror([=](engine2d::SGNode* layer) { layer->setScale(scale); });
    SGNode::setScale(scale);
}

void CEffect::setPosition(const engine2d::SGPoint& position)
{
    mirror([&](engine2d::SGNode* layer) { layer->setPosition(position); });
    SGNode::setPosition(position);
}

void CEffect::setPosition(float x, float y)
{
    mirror([=](engine2d::SGNode* layer) { layer->setPosition(x, y); });
    SGNode::setPosition(x, y);
}

void CEffect::setPositionX(float x)
{
    mirror([=](engine2d::SGNode* layer) { layer->setPositionX(x); });
    SGNode::setPositionX(x);
}

void CEffect::setPositionY(float y)
{
    mirror([=](engine2d::SGNode* layer) { layer->setPositionY(y); });
    SGNode::setPositionY(y);
}

void CEffect::setVisible(bool visible)
{
    mirror([=](engine2d::SGNode* layer) { layer->setVisible(visible); });
    SGNode::setVisible(visible);
}

void CEffect::setRotation(float rotation)
{
    mirror([=](engine2d::SGNode* layer) { layer->setRotation(rotation); });
    SGNode::setRotation(rotation);
}

void CEffect::setRotationX(float rotationX)
{
    mirror([=](engine2d::SGNode* layer) { layer->setRotationX(rotationX); });
    SGNode::setRotationX(rotationX);
}

void CEffect::setRotationY(float rotationY)
{
    mirror([=](engine2d::SGNode* layer) { layer->setRotationY(rotationY); });
    SGNode::setRotationY(rotationY);
}

void CEffect::removeFromParent()
{
    stop();
    mirror(
        [this](engine2d::SGNode* layer)
        {
            // A layer already brought back stays put, so calling this twice is harmless.
            if (layer->getParent() != this)
            {
                layer->removeFromParentAndCleanup(false);
                addChild(layer);
            }
        });
    if (getParent() != nullptr)
    {
        // Kept last because the parent may hold the final reference, and the effect may be
        // destroyed here.
        SGNode::removeFromParent();
    }
}

} // namespace qkfx

/*
 * Keeps an object's script listeners as an array of records that only grows. Adding creates the
 * array on first use and appends a record under a fresh id. The public removals differ only in the
 * predicate they hand to removeListeners, which marks records and releases their handlers without
 * taking anything out of the array, so indices stay stable even when a release calls back into
 * this object.
 */
#include "core/script/SGScriptEventDispatcher.h"

#include "core/base/SGArray.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/script/SGScriptHandlePair.h"

namespace engine2d
{

namespace
{
// Ids only grow during a run; the first one handed out is 1.
unsigned int lastListenerId = 0;

constexpr unsigned int kListenersInitialCapacity = 10;
} // namespace

SGScriptEventDispatcher::SGScriptEventDispatcher() = default;

SGScriptEventDispatcher::~SGScriptEventDispatcher()
{
    if (m_listeners)
    {
        removeAllNodeEventListeners();
    }
}

unsigned int SGScriptEventDispatcher::addNodeEventListener(int event, int handler, int tag)
{
    if (!m_listeners)
    {
        m_listeners.reset(SGArray::createWithCapacity(kListenersInitialCapacity));
    }
    const unsigned int id = ++lastListenerId;
    m_listeners->addObject(SGScriptHandlePair::create(id, event, handler, tag));
    return id;
}

void SGScriptEventDispatcher::removeNodeEventListener(unsigned int id)
{
    // Ids come from one counter, so the scan can stop at the first live match.
    removeListeners([id](const SGScriptHandlePair& pair) { return pair.getId() == id; }, true);
}

void SGScriptEventDispatcher::removeNodeEventListenersByEvent(int event)
{
    removeListeners([event](const SGScriptHandlePair& pair) { return pair.getEvent() == event; },
                    false);
}

void SGScriptEventDispatcher::removeNodeEventListenersByTag(int tag)
{
    removeListeners([tag](const SGScriptHandlePair& pair) { return pair.getTag() == tag; }, false);
}

void SGScriptEventDispatcher::removeAllNodeEventListeners()
{
    removeListeners([](const SGScriptHandlePair&) { return true; }, false);
}

SGArray* SGScriptEventDispatcher::getListeners() const
{
    return m_listeners.get();
}

void SGScriptEventDispatcher::removeListeners(
    const std::function<bool(const SGScriptHandlePair&)>& matches, bool onlyFirst)
{
    if (!m_listeners)
    {
        return;
    }
    // By index: a script handler released here may add listeners to this object.
    for (unsigned int i = 0; i < m_listeners->count(); ++i)
    {
        auto* pair = static_cast<SGScriptHandlePair*>(m_listeners->objectAtIndex(i));
        if (pair->isRemoved() || !matches(*pair))
        {
            continue;
        }
        // Marked before the handler is released, so that a removal triggered by the release skips
        // this record and does not release the handler again.
        pair->setRemoved(true);
        releaseScriptHandler(pair->getHandler());
        if (onlyFirst)
        {
            return;
        }
    }
}

} // namespace engine2d

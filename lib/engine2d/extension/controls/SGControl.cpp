/*
 * Turns control events into calls: sendActionsForControlEvents walks the nine event bits and, for
 * each bit set, runs the invocations registered for it and then a script handler. Native
 * registrations live in m_dispatchTable, one list per bit, while script handler ids live in
 * m_controlEventHandlers under the whole events value they were added with. init creates the
 * table, so it must succeed before anything is registered or sent. The flag setters store their
 * value before they call the virtual layoutContents, so an override reads the new one.
 */
#include "extension/controls/SGControl.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/layers/create_initialised.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/base/SGScriptEngineProtocol.h"
#include "core/touch/SGTouch.h"

#include <vector>

namespace engine2d::extension
{

SGControl::SGControl() = default;

SGControl::~SGControl()
{
    if (m_dispatchTable != nullptr)
    {
        m_dispatchTable->release();
    }
    releaseAllScriptHandlers();
}

SGControl* SGControl::create()
{
    return createInitialised<SGControl>([](SGControl* control) { return control->init(); });
}

bool SGControl::init()
{
    if (!SGNode::init())
    {
        return false;
    }
    m_state = SGControlStateNormal;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // These setters are virtual, so a subclass's overrides run here, on a first init before the
    // dispatch table exists.
    setEnabled(true);
    setSelected(false);
    setHighlighted(false);
    if (m_dispatchTable != nullptr)
    {
        m_dispatchTable->release();
    }
    m_dispatchTable = new SGDictionary();
    releaseAllScriptHandlers();
    return true;
}

int SGControl::getState() const
{
    return m_state;
}

void SGControl::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    // Enabling puts the state back to normal, whatever it was before.
    m_state = enabled ? SGControlStateNormal : SGControlStateDisabled;
    layoutContents();
}

bool SGControl::isEnabled() const
{
    return m_isEnabled;
}

void SGControl::setSelected(bool selected)
{
    // Only the flag changes; m_state stays as it was.
    m_isSelected = selected;
    layoutContents();
}

bool SGControl::isSelected() const
{
    return m_isSelected;
}

void SGControl::setHighlighted(bool highlighted)
{
    m_isHighlighted = highlighted;
    layoutContents();
}

bool SGControl::isHighlighted() const
{
    return m_isHighlighted;
}

void SGControl::layoutContents()
{
}

void SGControl::sendActionsForControlEvents(int events)
{
    // A handler may release the last other reference to this control.
    Retained<SGControl> keepAlive(this);
    // With events 0x21 (touch down and touch up inside) the body runs for i = 0 and i = 5; bits
    // from 1 << 9 upwards are never reached.
    for (int i = 0; i < kControlEventTotalNumber; ++i)
    {
        const int bit = 1 << i;
        if ((events & bit) == 0)
        {
            continue;
        }
        // Run over a snapshot: an action may add or remove registrations of this very list.
        SGArray* list = dispatchListForControlEvent(bit);
        std::vector<Retained<SGInvocation>> snapshot;
        snapshot.reserve(list->count());
        for (unsigned int k = 0; k < list->count(); ++k)
        {
            snapshot.emplace_back(static_cast<SGInvocation*>(list->objectAtIndex(k)));
        }
        // An invocation removed by an earlier one still runs this time, kept alive by the
        // snapshot; one added for this bit waits for the next send.
        for (const Retained<SGInvocation>& invocation : snapshot)
        {
            invocation.get()->invoke(this);
        }

        // The key is events, not bit: a handler added under 0x21 runs after each of the two bits
        // of a send with 0x21, and not at all for a send with 0x01. An id of -1 is passed over.
        auto handler = m_controlEventHandlers.find(events);
        if (handler != m_controlEventHandlers.end() && handler->second != -1)
        {
            SGScriptEngineProtocol* engine =
                SGScriptEngineHolder::sharedHolder()->getScriptEngine();
            if (engine != nullptr)
            {
                engine->handleGenericEvent(handler->second, "", this, nullptr);
            }
        }
    }
}

void SGControl::addTargetWithActionForControlEvents(SGObject* target, SEL_ControlHandler action,
                                                    int events)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i)
    {
        const int bit = 1 << i;
        if ((events & bit) != 0)
        {
            addTargetWithActionForControlEvent(target, action, bit);
        }
    }
}

// The event value is the table key as it stands, so a combination of bits must go through the
// plural method, which splits it. Nothing here looks for an equal registration.
void SGControl::addTargetWithActionForControlEvent(SGObject* target, SEL_ControlHandler action,
                                                   int event)
{
    dispatchListForControlEvent(event)->addObject(SGInvocation::create(target, action, event));
}

void SGControl::removeTargetWithActionForControlEvents(SGObject* target, SEL_ControlHandler action,
                                                       int events)
{
    for (int i = 0; i < kControlEventTotalNumber; ++i)
    {
        const int bit = 1 << i;
        if ((events & bit) != 0)
        {
            removeTargetWithActionForControlEvent(target, action, bit);
        }
    }
}

void SGControl::removeTargetWithActionForControlEvent(SGObject* target, SEL_ControlHandler action,
                                                      int event)
{
    SGArray* list = dispatchListForControlEvent(event);
    if (target == nullptr && action == nullptr)
    {
        list->removeAllObjects();
        return;
    }
    // Runs from the end so that a removal shifts only entries already checked: with three entries
    // the indexes are 2, 1, 0. Every match goes, not just the first.
    for (unsigned int k = list->count(); k > 0; --k)
    {
        auto* invocation = static_cast<SGInvocation*>(list->objectAtIndex(k - 1));
        const bool targetMatches = target == nullptr || invocation->getTarget() == target;
        const bool actionMatches = action == nullptr || invocation->getAction() == action;
        if (targetMatches && actionMatches)
        {
            list->removeObjectAtIndex(k - 1);
        }
    }
}

SGPoint SGControl::getTouchLocation(SGTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

bool SGControl::isTouchInside(SGTouch* touch)
{
    // The control needs a parent here, because boundingBox is measured in the parent's space.
    const SGPoint location = getParent()->convertToNodeSpace(touch->getLocation());
    return boundingBox().containsPoint(location);
}

bool SGControl::hasVisibleParents() const
{
    // The control's own visible flag is not looked at; callers test it separately.
    for (SGNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
    {
        if (!ancestor->isVisible())
        {
            return false;
        }
    }
    return true;
}

void SGControl::addHandleOfControlEvent(int handler, int events)
{
    auto found = m_controlEventHandlers.find(events);
    if (found != m_controlEventHandlers.end())
    {
        // Adding the id already stored must not release it, since it stays in use.
        if (found->second != handler)
        {
            releaseScriptHandler(found->second);
        }
        found->second = handler;
        return;
    }
    m_controlEventHandlers.emplace(events, handler);
}

void SGControl::removeHandleOfControlEvent(int events)
{
    auto found = m_controlEventHandlers.find(events);
    if (found == m_controlEventHandlers.end())
    {
        return;
    }
    // The id is copied out first because erase invalidates the iterator.
    const int handler = found->second;
    m_controlEventHandlers.erase(found);
    releaseScriptHandler(handler);
}

// Sends and removals come through here too, so they also create a list for a bit without
// registrations.
SGArray* SGControl::dispatchListForControlEvent(int event)
{
    auto* list = static_cast<SGArray*>(m_dispatchTable->objectForKey(event));
    if (list == nullptr)
    {
        list = SGArray::createWithCapacity(1);
        m_dispatchTable->setObject(list, event);
    }
    return list;
}

void SGControl::releaseAllScriptHandlers()
{
    std::map<int, int> handlers;
    // The swap empties the member first, so that no released id can still be found in it.
    handlers.swap(m_controlEventHandlers);
    for (const auto& entry : handlers)
    {
        releaseScriptHandler(entry.second);
    }
}

} // namespace engine2d::extension

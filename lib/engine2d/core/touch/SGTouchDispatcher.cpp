/*
 * Routes each set of touches through two priority-sorted handler lists. The four phase entry
 * points funnel into touches(), which locks the lists, offers every touch to the targeted
 * handlers, passes what is left to the standard ones, then unlocks and applies the registration
 * changes queued meanwhile. Claims made in the began phase are stored in each targeted handler and
 * decide who receives the later phases of that touch. Delegates may therefore register or
 * unregister from inside a callback, but the change shows only after the dispatch.
 */
#include "core/touch/SGTouchDispatcher.h"

#include "core/base/SGSet.h"
#include "core/touch/SGStandardTouchHandler.h"
#include "core/touch/SGTargetedTouchHandler.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDelegate.h"

#include <algorithm>

namespace engine2d
{

namespace
{
// Initial reservations only; the vectors grow past them when more handlers register.
constexpr size_t kTargetedCapacity = 8;
constexpr size_t kStandardCapacity = 4;
constexpr size_t kQueueCapacity = 8;
} // namespace

SGTouchDispatcher::SGTouchDispatcher() = default;

SGTouchDispatcher::~SGTouchDispatcher() = default;

bool SGTouchDispatcher::init()
{
    m_targetedHandlers.clear();
    m_targetedHandlers.reserve(kTargetedCapacity);
    m_standardHandlers.clear();
    m_standardHandlers.reserve(kStandardCapacity);
    m_handlersToAdd.clear();
    m_handlersToAdd.reserve(kQueueCapacity);
    m_handlersToRemove.clear();
    m_handlersToRemove.reserve(kQueueCapacity);
    m_isLocked = false;
    m_isToAdd = false;
    m_isToRemove = false;
    m_isToQuit = false;
    m_isDispatchEvents = true;
    return true;
}

bool SGTouchDispatcher::isDispatchEvents() const
{
    return m_isDispatchEvents;
}

void SGTouchDispatcher::setDispatchEvents(bool dispatchEvents)
{
    // The flag is tested in the four phase entry points and not in touches(), so a direct call to
    // touches() dispatches even while it is off. Sets that arrive while it is off are dropped, not
    // kept for later.
    m_isDispatchEvents = dispatchEvents;
}

void SGTouchDispatcher::addStandardDelegate(SGTouchDelegate* delegate, int priority)
{
    // A refused delegate gives a null handler, and nothing is registered.
    if (SGTouchHandler* handler = SGStandardTouchHandler::handlerWithDelegate(delegate, priority))
    {
        addHandler(handler);
    }
}

void SGTouchDispatcher::addTargetedDelegate(SGTouchDelegate* delegate, int priority,
                                            bool swallowsTouches)
{
    if (SGTouchHandler* handler =
            SGTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches))
    {
        addHandler(handler);
    }
}

void SGTouchDispatcher::addHandler(SGTouchHandler* handler)
{
    // The dispatch loops walk the lists by index. An insertion in front of the handler being
    // served would push it one place on, and it would be served a second time.
    if (!m_isLocked)
    {
        forceAddHandler(handler, handler->isTargeted() ? m_targetedHandlers : m_standardHandlers);
        return;
    }
    // A removal queued in this dispatch is cancelled instead: the old handler stays.
    auto queued =
        std::find(m_handlersToRemove.begin(), m_handlersToRemove.end(), handler->getDelegate());
    if (queued != m_handlersToRemove.end())
    {
        m_handlersToRemove.erase(queued);
        m_isToRemove = !m_handlersToRemove.empty();
        return;
    }
    // The list for this handler is chosen when the queue is applied, and the duplicate check also
    // waits until then.
    m_handlersToAdd.emplace_back(handler);
    m_isToAdd = true;
}

void SGTouchDispatcher::forceAddHandler(SGTouchHandler* handler, HandlerList& list)
{
    // Counts the handlers of lower priority, which in an ascending list is the insertion position.
    // Adding priority 5 to 0, 5, 5, 10 gives index 1, in front of both existing fives.
    size_t index = 0;
    for (const Retained<SGTouchHandler>& existing : list)
    {
        // A delegate has at most one handler per list, and a second registration leaves the first
        // with its old priority. The loop does not stop at the insertion point, because the
        // duplicate may sit further on. The other list is not searched, so one delegate can be
        // both targeted and standard.
        if (existing->getDelegate() == handler->getDelegate())
        {
            return;
        }
        // In front of every handler of the same priority: the newest is served first.
        if (existing->getPriority() < handler->getPriority())
        {
            ++index;
        }
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index),
                Retained<SGTouchHandler>(handler));
}

void SGTouchDispatcher::removeDelegate(SGTouchDelegate* delegate)
{
    if (delegate == nullptr)
    {
        return;
    }
    if (!m_isLocked)
    {
        forceRemoveDelegate(delegate);
        return;
    }
    // An addition queued in this dispatch is cancelled instead.
    auto queued = std::find_if(m_handlersToAdd.begin(), m_handlersToAdd.end(),
                               [delegate](const Retained<SGTouchHandler>& handler)
                               { return handler->getDelegate() == delegate; });
    if (queued != m_handlersToAdd.end())
    {
        m_handlersToAdd.erase(queued);
        m_isToAdd = !m_handlersToAdd.empty();
        return;
    }
    // Queued as a plain pointer that is only compared, never dereferenced. A delegate that is
    // queued twice or not registered finds nothing to erase later.
    m_handlersToRemove.push_back(delegate);
    m_isToRemove = true;
}

void SGTouchDispatcher::forceRemoveDelegate(SGTouchDelegate* delegate)
{
    // Both lists are searched, since the same delegate may have a handler in each. One erase per
    // list is enough because forceAddHandler admits no duplicates.
    for (HandlerList* list : {&m_standardHandlers, &m_targetedHandlers})
    {
        auto found = std::find_if(list->begin(), list->end(),
                                  [delegate](const Retained<SGTouchHandler>& handler)
                                  { return handler->getDelegate() == delegate; });
        if (found != list->end())
        {
            list->erase(found);
        }
    }
}

void SGTouchDispatcher::removeAllDelegates()
{
    if (m_isLocked)
    {
        // The lists stay intact until the dispatch is over, so the remaining handlers still get
        // the current touches.
        m_isToQuit = true;
        return;
    }
    m_standardHandlers.clear();
    m_targetedHandlers.clear();
}

void SGTouchDispatcher::setPriority(int priority, SGTouchDelegate* delegate)
{
    // Only the first handler found changes: for a delegate in both lists that is the targeted one.
    // Unlike adding and removing, this takes effect at once, even during a dispatch.
    SGTouchHandler* handler = findHandler(delegate);
    if (handler == nullptr || handler->getPriority() == priority)
    {
        return;
    }
    handler->setPriority(priority);
    const auto byPriority = [](const Retained<SGTouchHandler>& a, const Retained<SGTouchHandler>& b)
    { return a->getPriority() < b->getPriority(); };
    // The stable sort keeps handlers of equal priority in their present order. The moved handler
    // therefore does not jump in front of its new equals, as a newly added one would.
    std::stable_sort(m_targetedHandlers.begin(), m_targetedHandlers.end(), byPriority);
    std::stable_sort(m_standardHandlers.begin(), m_standardHandlers.end(), byPriority);
}

SGTouchHandler* SGTouchDispatcher::findHandler(SGTouchDelegate* delegate)
{
    for (HandlerList* list : {&m_targetedHandlers, &m_standardHandlers})
    {
        for (const Retained<SGTouchHandler>& handler : *list)
        {
            if (handler->getDelegate() == delegate)
            {
                return handler.get();
            }
        }
    }
    return nullptr;
}

void SGTouchDispatcher::touchesBegan(SGSet* touches, SGEvent* event)
{
    if (m_isDispatchEvents)
    {
        this->touches(touches, event, kSGTouchBegan);
    }
}

void SGTouchDispatcher::touchesMoved(SGSet* touches, SGEvent* event)
{
    if (m_isDispatchEvents)
    {
        this->touches(touches, event, kSGTouchMoved);
    }
}

void SGTouchDispatcher::touchesEnded(SGSet* touches, SGEvent* event)
{
    if (m_isDispatchEvents)
    {
        this->touches(touches, event, kSGTouchEnded);
    }
}

void SGTouchDispatcher::touchesCancelled(SGSet* touches, SGEvent* event)
{
    if (m_isDispatchEvents)
    {
        this->touches(touches, event, kSGTouchCancelled);
    }
}

void SGTouchDispatcher::touches(SGSet* touches, SGEvent* event, unsigned int index)
{
    // The range check protects the four-entry phase table below. A negative value passed as index
    // becomes a huge unsigned number and is rejected too.
    if (touches == nullptr || index > kSGTouchCancelled)
    {
        return;
    }
    // Held for the whole dispatch: a delegate may ask for the director's end meanwhile.
    Retained<SGTouchDispatcher> self(this);
    m_isLocked = true;
    const int phase = m_handlerHelperData[index];
    // Swallowed touches leave a copy, so standard delegates do not see them; the given set
    // stays whole for the targeted loop.
    const bool needsMutableSet = !m_targetedHandlers.empty() && !m_standardHandlers.empty();
    Retained<SGSet> mutableTouches;
    if (needsMutableSet)
    {
        mutableTouches = Retained<SGSet>::adopt(touches->mutableCopy());
    }
    SGSet* workingSet = needsMutableSet ? mutableTouches.get() : touches;
    if (!m_targetedHandlers.empty())
    {
        dispatchTargeted(touches, needsMutableSet ? workingSet : nullptr, event, phase);
    }
    // When every touch was swallowed, standard delegates are not called with an empty set. With
    // two touches and one swallowed, they get a set of one.
    if (!m_standardHandlers.empty() && workingSet->count() > 0)
    {
        dispatchStandard(workingSet, event, phase);
    }
    mutableTouches.reset();
    // Unlocked before the queues are applied, so a request made while handlers are being released
    // acts directly on the lists.
    m_isLocked = false;
    applyQueuedChanges();
}

void SGTouchDispatcher::dispatchTargeted(SGSet* touches, SGSet* workingSet, SGEvent* event,
                                         int phase)
{
    // Copied first: the touch set must not change while it is walked.
    std::vector<Retained<SGTouch>> ordered;
    ordered.reserve(touches->count());
    for (SGObject* object : *touches)
    {
        ordered.emplace_back(static_cast<SGTouch*>(object));
    }
    for (const Retained<SGTouch>& held : ordered)
    {
        SGTouch* touch = held.get();
        // By index: setPriority may re-sort the list during the calls.
        for (size_t i = 0; i < m_targetedHandlers.size(); ++i)
        {
            // The extra reference keeps the handler and its claimed set alive through the
            // callback, whatever happens to its slot in the list.
            Retained<SGTouchHandler> handlerHold = m_targetedHandlers[i];
            auto* handler = static_cast<SGTargetedTouchHandler*>(handlerHold.get());
            SGTouchDelegate* delegate = handler->getDelegate();
            SGSet* claimed = handler->getClaimedTouches();
            bool isClaimed = false;
            if (phase == kSGTouchBegan)
            {
                // Handlers are asked in ascending priority until one claims and swallows. If
                // priority 0 claims without swallowing and priority 5 claims and swallows, both
                // follow the touch, and a handler at priority 10 is never asked.
                isClaimed = delegate->sgTouchBegan(touch, event);
                if (isClaimed)
                {
                    claimed->addObject(touch);
                }
            }
            else if (claimed->containsObject(touch))
            {
                // Later phases reach only handlers that claimed the touch at its start; the others
                // are passed over.
                isClaimed = true;
                if (phase == kSGTouchMoved)
                {
                    delegate->sgTouchMoved(touch, event);
                }
                else if (phase == kSGTouchEnded)
                {
                    delegate->sgTouchEnded(touch, event);
                    // Released after the callback, so the touch still counts as claimed while the
                    // delegate handles its end.
                    claimed->removeObject(touch);
                }
                else
                {
                    delegate->sgTouchCancelled(touch, event);
                    claimed->removeObject(touch);
                }
            }
            // The swallow flag is read after the callback, so a delegate that changes it there
            // affects this very touch.
            if (isClaimed && handler->isSwallowsTouches())
            {
                if (workingSet != nullptr)
                {
                    workingSet->removeObject(touch);
                }
                // Ends the walk for this touch only; the next touch starts again at the first
                // handler.
                break;
            }
        }
    }
}

void SGTouchDispatcher::dispatchStandard(SGSet* workingSet, SGEvent* event, int phase)
{
    for (size_t i = 0; i < m_standardHandlers.size(); ++i)
    {
        // Every standard delegate receives the same set object, and the local reference keeps the
        // handler alive during the call.
        Retained<SGTouchHandler> handler = m_standardHandlers[i];
        SGTouchDelegate* delegate = handler->getDelegate();
        switch (phase)
        {
        case kSGTouchBegan:
            delegate->sgTouchesBegan(workingSet, event);
            break;
        case kSGTouchMoved:
            delegate->sgTouchesMoved(workingSet, event);
            break;
        case kSGTouchEnded:
            delegate->sgTouchesEnded(workingSet, event);
            break;
        // touches() admits phases 0 to 3 only, so what remains here is the cancelled phase.
        default:
            delegate->sgTouchesCancelled(workingSet, event);
            break;
        }
    }
}

void SGTouchDispatcher::applyQueuedChanges()
{
    if (m_isToRemove)
    {
        m_isToRemove = false;
        // The queue is moved out and its flag cleared before any handler is released, so the loop
        // walks a list that no callback can alter. The clear() after the move gives the member a
        // known empty state.
        const std::vector<SGTouchDelegate*> removals = std::move(m_handlersToRemove);
        m_handlersToRemove.clear();
        for (SGTouchDelegate* delegate : removals)
        {
            forceRemoveDelegate(delegate);
        }
    }
    if (m_isToAdd)
    {
        m_isToAdd = false;
        const HandlerList additions = std::move(m_handlersToAdd);
        m_handlersToAdd.clear();
        for (const Retained<SGTouchHandler>& handler : additions)
        {
            forceAddHandler(handler.get(),
                            handler->isTargeted() ? m_targetedHandlers : m_standardHandlers);
        }
    }
    // Comes last, so additions queued in the same dispatch are dropped along with everything else.
    if (m_isToQuit)
    {
        m_isToQuit = false;
        m_standardHandlers.clear();
        m_targetedHandlers.clear();
    }
}

} // namespace engine2d

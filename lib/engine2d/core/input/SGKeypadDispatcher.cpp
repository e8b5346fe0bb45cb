/*
 * Keeps the registered delegates wrapped in handlers and calls them in order for each key message.
 * While a message is being delivered the lock flag is set, and additions and removals go to two
 * queues instead of the list. When delivery ends, the queues are emptied through the same force
 * methods that serve unlocked calls.
 */
#include "core/input/SGKeypadDispatcher.h"

#include "core/input/SGKeypadDelegate.h"
#include "core/input/SGKeypadHandler.h"

#include <algorithm>

namespace engine2d
{

namespace
{
// Room reserved up front in each queue; it is no limit, as the vectors grow past it.
constexpr size_t kQueueCapacity = 8;
} // namespace

SGKeypadDispatcher::SGKeypadDispatcher()
{
    m_handlersToAdd.reserve(kQueueCapacity);
    m_handlersToRemove.reserve(kQueueCapacity);
}

SGKeypadDispatcher::~SGKeypadDispatcher() = default;

void SGKeypadDispatcher::addDelegate(SGKeypadDelegate* delegate)
{
    if (delegate == nullptr)
    {
        return;
    }
    if (m_isLocked)
    {
        m_handlersToAdd.push_back(delegate);
        m_isToAdd = true;
        return;
    }
    forceAddDelegate(delegate);
}

void SGKeypadDispatcher::removeDelegate(SGKeypadDelegate* delegate)
{
    if (delegate == nullptr)
    {
        return;
    }
    if (m_isLocked)
    {
        m_handlersToRemove.push_back(delegate);
        m_isToRemove = true;
        return;
    }
    forceRemoveDelegate(delegate);
}

// Changes the list at once without looking at the lock, so a call made during a dispatch would
// alter the vector being walked. A refused delegate gets no handler and is not added.
void SGKeypadDispatcher::forceAddDelegate(SGKeypadDelegate* delegate)
{
    if (SGKeypadHandler* handler = SGKeypadHandler::handlerWithDelegate(delegate))
    {
        m_delegates.emplace_back(handler);
    }
}

void SGKeypadDispatcher::forceRemoveDelegate(SGKeypadDelegate* delegate)
{
    auto found = std::find_if(m_delegates.begin(), m_delegates.end(),
                              [delegate](const Retained<SGKeypadHandler>& handler)
                              { return handler->getDelegate() == delegate; });
    if (found != m_delegates.end())
    {
        m_delegates.erase(found);
    }
}

bool SGKeypadDispatcher::dispatchKeypadMSG(int type)
{
    // Held through the calls: a delegate may end the director meanwhile.
    Retained<SGKeypadDispatcher> self(this);
    m_isLocked = true;
    // The list does not change while locked; each handler is held through its call.
    for (size_t i = 0; i < m_delegates.size(); ++i)
    {
        // A second reference, so the handler and the delegate it retains outlive the callback.
        Retained<SGKeypadHandler> handler = m_delegates[i];
        if (type == kTypeBackClicked)
        {
            handler->getDelegate()->keyBackClicked();
        }
        else if (type == kTypeMenuClicked)
        {
            handler->getDelegate()->keyMenuClicked();
        }
    }
    m_isLocked = false;
    if (m_isToRemove)
    {
        m_isToRemove = false;
        // The queue is moved to a local and then cleared, since a moved-from vector has no
        // guaranteed content.
        const std::vector<SGKeypadDelegate*> removals = std::move(m_handlersToRemove);
        m_handlersToRemove.clear();
        for (SGKeypadDelegate* delegate : removals)
        {
            forceRemoveDelegate(delegate);
        }
    }
    // Runs after the removals, so a delegate that removed and re-added itself during the dispatch
    // ends up registered, now at the end of the list.
    if (m_isToAdd)
    {
        m_isToAdd = false;
        const std::vector<SGKeypadDelegate*> additions = std::move(m_handlersToAdd);
        m_handlersToAdd.clear();
        for (SGKeypadDelegate* delegate : additions)
        {
            forceAddDelegate(delegate);
        }
    }
    return true;
}

} // namespace engine2d

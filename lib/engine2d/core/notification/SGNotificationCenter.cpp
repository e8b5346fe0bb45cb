/*
 * Delivers named notifications to registered observers, either through a native callback or
 * through a handler in the script engine. Observers sit in one array, at most one for each pair of
 * target and name, and are called in the order they were added. Posting works on a snapshot of
 * that array, so handlers are free to register, remove or even purge while it runs. The shared
 * centre is created on first use.
 */
#include "core/notification/SGNotificationCenter.h"

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "core/base/SGScriptEngineHolder.h"

#include <cstring>
#include <vector>

namespace engine2d
{

namespace
{
constexpr unsigned int kObserversInitialCapacity = 3;

SGNotificationCenter* sharedCenter = nullptr;

// Compares the text, not the pointers, and needs both names non-null. That is why the public
// methods turn away a null name before they get here.
bool hasName(const SGNotificationObserver& observer, const char* name)
{
    return std::strcmp(observer.getName(), name) == 0;
}
} // namespace

SGNotificationCenter::SGNotificationCenter()
    : m_observers(SGArray::createWithCapacity(kObserversInitialCapacity))
{
}

SGNotificationCenter::~SGNotificationCenter() = default;

SGNotificationCenter* SGNotificationCenter::sharedNotificationCenter()
{
    if (sharedCenter == nullptr)
    {
        sharedCenter = new SGNotificationCenter();
    }
    return sharedCenter;
}

void SGNotificationCenter::purgeNotificationCenter()
{
    SGNotificationCenter* center = sharedCenter;
    // Cleared before the release, so that a request made while the centre is being destroyed does
    // not get the dying object. The next request builds a new centre with no observers.
    sharedCenter = nullptr;
    if (center != nullptr)
    {
        center->release();
    }
}

// Only target and name make up an observer's identity; its callback and object filter play no
// part.
bool SGNotificationCenter::isObserving(SGObject* target, const char* name) const
{
    for (SGObject* object : *m_observers)
    {
        const auto& observer = *static_cast<SGNotificationObserver*>(object);
        if (observer.getTarget() == target && hasName(observer, name))
        {
            return true;
        }
    }
    return false;
}

void SGNotificationCenter::addObserver(SGObject* target, SGNotificationCallback selector,
                                       const char* name, SGObject* object)
{
    if (name == nullptr)
    {
        SGLogError("notification centre: addObserver refused an observer without a name");
        return;
    }
    if (isObserving(target, name))
    {
        // The first registration wins: a repeat with another callback or object is dropped and
        // does not replace it.
        return;
    }
    auto* observer = new SGNotificationObserver(target, selector, name, object);
    m_observers->addObject(observer);
    // The array holds its own reference, so the one from new is given up here.
    observer->release();
}

void SGNotificationCenter::registerScriptObserver(SGObject* target, int handler, const char* name)
{
    // The script host stored the function for this call alone; a refused one would leak.
    if (name == nullptr)
    {
        SGLogError("notification centre: registerScriptObserver refused handler %d without "
                    "a name",
                    handler);
        releaseScriptHandler(handler);
        return;
    }
    if (isObserving(target, name))
    {
        // The earlier observer keeps its own handler; only the newly passed one is released.
        releaseScriptHandler(handler);
        return;
    }
    // With neither callback nor filter object, this observer hears every post of its name, and its
    // handler is what sends delivery to the script engine.
    auto* observer = new SGNotificationObserver(target, nullptr, name, nullptr);
    observer->setHandler(handler);
    m_observers->addObject(observer);
    observer->release();
}

void SGNotificationCenter::unregisterScriptObserver(SGObject* target, const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    // Matches on target and name alone, so a native observer registered under the same pair is
    // removed too.
    removeObservers([target, name](const SGNotificationObserver& observer)
                    { return observer.getTarget() == target && hasName(observer, name); },
                    false);
}

void SGNotificationCenter::removeObserver(SGObject* target, const char* name)
{
    if (name == nullptr)
    {
        return;
    }
    removeObservers([target, name](const SGNotificationObserver& observer)
                    { return observer.getTarget() == target && hasName(observer, name); },
                    true);
}

int SGNotificationCenter::removeAllObservers(SGObject* target)
{
    return removeObservers([target](const SGNotificationObserver& observer)
                           { return observer.getTarget() == target; },
                           false);
}

// Removes the observers that match, or just the first of them, and returns how many went.
int SGNotificationCenter::removeObservers(
    const std::function<bool(const SGNotificationObserver&)>& matches, bool onlyFirst)
{
    int removed = 0;
    for (unsigned int i = 0; i < m_observers->count();)
    {
        const auto& observer = *static_cast<SGNotificationObserver*>(m_observers->objectAtIndex(i));
        if (!matches(observer))
        {
            ++i;
            continue;
        }
        // The index stays put, because the next entry moves into the gap: after B is removed from
        // A, B, C at index 1, C is at index 1 and still has to be tested.
        m_observers->removeObjectAtIndex(i);
        ++removed;
        if (onlyFirst)
        {
            break;
        }
    }
    return removed;
}

// The name is compared for each observer in turn, so the caller's string must stay valid until all
// handlers have returned.
void SGNotificationCenter::postNotification(const char* name, SGObject* object)
{
    if (name == nullptr)
    {
        return;
    }
    // Handlers may purge the centre; it lives until this delivery ends.
    Retained<SGNotificationCenter> self(this);
    // Observers registered or removed by the handlers do not change this delivery.
    std::vector<Retained<SGNotificationObserver>> snapshot;
    snapshot.reserve(m_observers->count());
    for (SGObject* observer : *m_observers)
    {
        snapshot.emplace_back(static_cast<SGNotificationObserver*>(observer));
    }
    for (const Retained<SGNotificationObserver>& observer : snapshot)
    {
        if (!hasName(*observer, name))
        {
            continue;
        }
        SGObject* filter = observer->getObject();
        // The filter rejects only when both sides name an object and the two differ. An observer
        // filtering on X hears a post carrying X or no object, but not one carrying Y.
        if (filter != nullptr && object != nullptr && filter != object)
        {
            continue;
        }
        // Handler 0 marks a native observer; any other value belongs to a script function.
        if (observer->getHandler() == 0)
        {
            observer->performSelector(object);
            continue;
        }
        // Looked up for each observer, since an earlier handler may have changed the engine.
        // Without one, script observers are skipped and native ones still get their call.
        SGScriptEngineProtocol* engine = SGScriptEngineHolder::sharedHolder()->getScriptEngine();
        if (engine != nullptr)
        {
            engine->handleNotificationEvent(this, observer->getHandler(), name, object);
        }
    }
}

void SGNotificationCenter::postNotification(const char* name)
{
    postNotification(name, nullptr);
}

// Returns the handler of the first observer with this name, whatever its target, or -1 if the name
// is null, empty or not found. If that first observer is native, the result is 0, even when a
// script observer follows.
int SGNotificationCenter::getObserverHandlerByName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
    {
        return -1;
    }
    for (SGObject* object : *m_observers)
    {
        const auto& observer = *static_cast<SGNotificationObserver*>(object);
        if (hasName(observer, name))
        {
            return observer.getHandler();
        }
    }
    return -1;
}

int SGNotificationCenter::getScriptHandler() const
{
    return m_scriptHandler;
}

} // namespace engine2d

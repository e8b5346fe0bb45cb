#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/notification/SGNotificationObserver.h"

#include <functional>

namespace engine2d
{

class SGArray;

// Delivers named notifications to observers: script handlers registered per target and name,
// or member callbacks of targets. Handlers may register and remove observers, or purge the
// centre, while a notification is being delivered. Names compare as byte strings. Main thread
// only.
class SGNotificationCenter : public SGObject
{
public:
    SGNotificationCenter();
    ~SGNotificationCenter() override;

    // The process-wide centre, created on first use.
    static SGNotificationCenter* sharedNotificationCenter();

    // Releases the process-wide centre and its observers; the next call of
    // sharedNotificationCenter creates a new one.
    static void purgeNotificationCenter();

    // The target's callback receives the notifications of that name, only those sent by the
    // object when one is given. Nothing when the target observes the name already.
    void addObserver(SGObject* target, SGNotificationCallback selector, const char* name,
                     SGObject* object);

    // The script handler receives the notifications of that name, whoever sends them. When
    // the target observes the name already the handler is not kept, and dropped at once.
    void registerScriptObserver(SGObject* target, int handler, const char* name);

    // Removes the target's observers of that name.
    void unregisterScriptObserver(SGObject* target, const char* name);

    // Removes the first observer with the target and the name.
    void removeObserver(SGObject* target, const char* name);

    // Removes every observer of the target; returns how many.
    int removeAllObservers(SGObject* target);

    // Delivers to every observer of the name registered when the post starts: those waiting
    // for this object or for any. A null object reaches every observer of the name. Each
    // script observer's own handler runs once.
    void postNotification(const char* name, SGObject* object);
    void postNotification(const char* name);

    // The handler of the first observer with the name; -1 for a null or empty name or when
    // no observer has it.
    int getObserverHandlerByName(const char* name) const;

    int getScriptHandler() const;

private:
    bool isObserving(SGObject* target, const char* name) const;
    // Removes the observers the predicate accepts (only the first when onlyFirst); returns
    // how many.
    int removeObservers(const std::function<bool(const SGNotificationObserver&)>& matches,
                        bool onlyFirst);

    Retained<SGArray> m_observers;
    int m_scriptHandler = 0;
};

} // namespace engine2d

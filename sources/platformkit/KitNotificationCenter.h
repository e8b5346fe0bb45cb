#pragma once

#include "platformkit/TQACallBackObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platformkit
{

// A posted kit notification: its name and its object, a result record or a text (the
// configuration message of an inner initialisation failure, a payment plug-in's result), or
// nothing. A payment plug-in's result also names the bill it belongs to.
struct KitNotification
{
    std::string name;
    std::shared_ptr<TQACallBackObject> object;
    std::optional<std::string> text;
    std::string billNo;
};

// The process-wide centre through which the kit posts its inner and public notifications.
// Observers are called in the order they were added; an observer may add or remove observers
// while a notification is delivered (the change applies to the next post). Main thread only.
class KitNotificationCenter
{
public:
    using Observer = std::function<void(const KitNotification&)>;

    static KitNotificationCenter& defaultCenter();

    // Returns a token for removeObserver; owner groups observers for removeObservers.
    int addObserver(const std::string& name, const void* owner, Observer observer);
    void removeObserver(int token);
    void removeObservers(const void* owner);

    void post(const KitNotification& notification);
    void post(const std::string& name, std::shared_ptr<TQACallBackObject> object = nullptr);

    // Forgets every observer (tests).
    void reset();

private:
    struct Entry
    {
        int token;
        std::string name;
        const void* owner;
        std::shared_ptr<Observer> observer;
    };

    std::vector<Entry> m_entries;
    int m_nextToken = 1;
};

} // namespace platformkit

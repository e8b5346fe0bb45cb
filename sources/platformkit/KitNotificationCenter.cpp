/*
 * Keeps a list of named observers and calls the matching ones synchronously when a notification is
 * posted. Removal by token or by owner keeps the order of the rest. There is no locking, so all
 * calls must come from one thread.
 */
#include "platformkit/KitNotificationCenter.h"

#include <algorithm>
#include <utility>

namespace platformkit
{

KitNotificationCenter& KitNotificationCenter::defaultCenter()
{
    static KitNotificationCenter center;
    return center;
}

int KitNotificationCenter::addObserver(const std::string& name, const void* owner,
                                       Observer observer)
{
    const int token = m_nextToken++;
    // The callable is shared, so the copy made by post keeps it alive even if the observer removes
    // itself while running.
    m_entries.push_back({token, name, owner, std::make_shared<Observer>(std::move(observer))});
    return token;
}

void KitNotificationCenter::removeObserver(int token)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [token](const Entry& entry) { return entry.token == token; }),
                    m_entries.end());
}

void KitNotificationCenter::removeObservers(const void* owner)
{
    // Matches by address only; a null owner removes every observer that was added with null.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [owner](const Entry& entry) { return entry.owner == owner; }),
                    m_entries.end());
}

void KitNotificationCenter::post(const KitNotification& notification)
{
    // Observers may change the list: deliver to a copy, skipping those removed meanwhile.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries)
    {
        if (entry.name != notification.name)
        {
            continue;
        }
        // Looks the token up in the live list. Tokens are not reused, so an observer added during
        // delivery cannot pass for a removed one.
        const bool isStillObserving =
            std::any_of(m_entries.begin(), m_entries.end(),
                        [&entry](const Entry& current) { return current.token == entry.token; });
        if (isStillObserving)
        {
            (*entry.observer)(notification);
        }
    }
}

void KitNotificationCenter::post(const std::string& name, std::shared_ptr<TQACallBackObject> object)
{
    post(KitNotification{name, std::move(object), std::nullopt, ""});
}

// The token counter keeps running, so a token from before the reset cannot remove a later
// observer.
void KitNotificationCenter::reset()
{
    m_entries.clear();
}

} // namespace platformkit

#pragma once

#include "core/base/Retained.h"

namespace engine2d
{

class SGComponent;
class SGDictionary;
class SGNode;

// The components of one node, by name; each is retained once and has the node as owner. The
// node creates its container and deletes it when it is destroyed. Main thread only.
class SGComponentContainer
{
public:
    explicit SGComponentContainer(SGNode* owner);
    virtual ~SGComponentContainer();

    SGComponentContainer(const SGComponentContainer&) = delete;
    SGComponentContainer& operator=(const SGComponentContainer&) = delete;

    // Null for a null or unknown name.
    virtual SGComponent* get(const char* name) const;

    // Attaches the component under its name and calls its onEnter. False, nothing changed,
    // when a component of that name is attached already or the component is null.
    virtual bool add(SGComponent* component);

    // Calls the component's onExit, clears its owner and releases it. False when no component
    // has that name.
    virtual bool remove(const char* name);

    // As remove by name for the first entry holding the component. True whenever the
    // container has ever held a component, found or not.
    virtual bool remove(SGComponent* component);

    // Removes every component in the order they were added. The owner's per-frame update stays
    // scheduled: the container never scheduled it, and the owner may need it for itself.
    virtual void removeAll();

    // Updates every component in the order they were added.
    virtual void visit(float seconds);

    bool isEmpty() const;

private:
    // Takes the component out under the key and runs its exit; it was found there.
    void detach(SGComponent* component, const char* key);

    Retained<SGDictionary> m_components;
    SGNode* m_owner;
};

} // namespace engine2d

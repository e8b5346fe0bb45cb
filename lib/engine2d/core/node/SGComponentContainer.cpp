/*
 * Keeps a node's components in a dictionary by name and runs their hooks as they come, go and are
 * updated. The dictionary is made on the first add(), so a null m_components means that nothing
 * was ever added. Loops that run hooks on several components walk a retained snapshot, because a
 * hook may change the dictionary.
 */
#include "core/node/SGComponentContainer.h"

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/log/SGLog.h"
#include "core/node/SGComponent.h"

#include <string>
#include <utility>
#include <vector>

namespace engine2d
{

namespace
{
// The components in insertion order, each held for the caller's loop: the hooks they run may
// add or remove components meanwhile.
std::vector<std::pair<std::string, Retained<SGComponent>>> snapshotOf(const SGDictionary& dict)
{
    std::vector<std::pair<std::string, Retained<SGComponent>>> components;
    components.reserve(dict.count());
    for (const SGDictElement& element : dict)
    {
        if (auto* component = dynamic_cast<SGComponent*>(element.getObject()))
        {
            components.emplace_back(element.getStringKey(), Retained<SGComponent>(component));
        }
    }
    return components;
}
} // namespace

SGComponentContainer::SGComponentContainer(SGNode* owner) : m_owner(owner)
{
}

SGComponentContainer::~SGComponentContainer() = default;

SGComponent* SGComponentContainer::get(const char* name) const
{
    if (name == nullptr || !m_components)
    {
        return nullptr;
    }
    return dynamic_cast<SGComponent*>(m_components->objectForKey(std::string(name)));
}

bool SGComponentContainer::add(SGComponent* component)
{
    if (component == nullptr)
    {
        SGLogError("component container: add refused a null component");
        return false;
    }
    if (!m_components)
    {
        m_components.reset(SGDictionary::create());
    }
    // A taken name refuses the newcomer before its owner is touched.
    if (get(component->getName().c_str()) != nullptr)
    {
        return false;
    }
    // The owner and the entry are in place before onEnter(), so the hook can use both.
    component->setOwner(m_owner);
    m_components->setObject(component, component->getName());
    component->onEnter();
    return true;
}

bool SGComponentContainer::remove(const char* name)
{
    SGComponent* component = get(name);
    if (component == nullptr)
    {
        return false;
    }
    detach(component, name);
    return true;
}

bool SGComponentContainer::remove(SGComponent* component)
{
    if (!m_components)
    {
        return false;
    }
    for (const SGDictElement& element : *m_components)
    {
        if (element.getObject() == component)
        {
            // The key is copied because detach() removes the element it comes from; the loop then
            // stops, as the dictionary has changed under it.
            const std::string key = element.getStringKey();
            detach(component, key.c_str());
            break;
        }
    }
    return true;
}

void SGComponentContainer::removeAll()
{
    if (!m_components)
    {
        return;
    }
    for (auto& [key, component] : snapshotOf(*m_components))
    {
        if (m_components->objectForKey(key) != component.get())
        {
            continue; // an earlier component's exit removed it already
        }
        // Here the entry goes before onExit(), unlike in detach(), so a component looking itself
        // up in its exit finds nothing.
        m_components->removeObjectForKey(key);
        component->onExit();
        component->setOwner(nullptr);
        // Drops the snapshot's reference now rather than after the whole loop.
        component.reset();
    }
}

void SGComponentContainer::visit(float seconds)
{
    if (!m_components)
    {
        return;
    }
    // A component removed by an earlier one's update is still updated in this pass, with its owner
    // already null; one added meanwhile waits for the next.
    for (auto& entry : snapshotOf(*m_components))
    {
        entry.second->update(seconds);
    }
}

bool SGComponentContainer::isEmpty() const
{
    return !m_components || m_components->count() == 0;
}

void SGComponentContainer::detach(SGComponent* component, const char* key)
{
    // Held through its exit: the dictionary's reference goes last.
    Retained<SGComponent> held(component);
    // The owner is cleared only after onExit(), so the hook can still reach the node.
    component->onExit();
    component->setOwner(nullptr);
    m_components->removeObjectForKey(std::string(key));
}

} // namespace engine2d

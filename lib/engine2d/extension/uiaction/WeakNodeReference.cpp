/*
 * Tracks a node through a slot shared between the reference and a component on the node. Attaching
 * fills the slot, and the component's exit empties it, so get never has to touch the node itself.
 */
#include "extension/uiaction/WeakNodeReference.h"

#include "core/node/SGComponent.h"
#include "core/node/SGNode.h"

#include <string>

namespace engine2d::extension
{

namespace
{

// Clears the slot when it leaves its node: when the node is destroyed, or when the component
// is removed.
class NodeWatch : public SGComponent
{
public:
    explicit NodeWatch(std::shared_ptr<WeakNodeReference::Slot> slot) : m_slot(std::move(slot))
    {
        // The unique id lets several references watch one node and each remove only its own
        // component.
        setName("uiaction.watch." + std::to_string(getUniqueId()));
    }

    void onExit() override
    {
        m_slot->node = nullptr;
        SGComponent::onExit();
    }

private:
    std::shared_ptr<WeakNodeReference::Slot> m_slot;
};

} // namespace

WeakNodeReference::~WeakNodeReference()
{
    reset();
}

void WeakNodeReference::reset(SGNode* node)
{
    SGNode* previous = get();
    if (previous == node)
    {
        return;
    }
    // A node that has already gone reads as null here, so its stale pointer is never used.
    if (previous != nullptr)
    {
        previous->removeComponent(m_watchName.c_str());
    }
    m_slot.reset();
    if (node == nullptr)
    {
        return;
    }
    auto slot = std::make_shared<Slot>();
    auto* watch = new NodeWatch(slot);
    if (node->addComponent(watch))
    {
        slot->node = node;
        m_watchName = watch->getName();
        m_slot = std::move(slot);
    }
    // Gives up the creation reference; a watch the node refused is not kept, and the slot stays
    // unset.
    watch->release();
}

SGNode* WeakNodeReference::get() const
{
    return m_slot ? m_slot->node : nullptr;
}

} // namespace engine2d::extension

#pragma once

#include <memory>
#include <string>

namespace engine2d
{
class SGNode;
} // namespace engine2d

namespace engine2d::extension
{

// Refers to a node without keeping it alive: get reads null once the node is destroyed (or its
// components are all removed). It watches the node through a small component attached to it,
// which it takes off again when it lets go of a node that still lives. Main thread only.
class WeakNodeReference
{
public:
    WeakNodeReference() = default;
    ~WeakNodeReference();

    WeakNodeReference(const WeakNodeReference&) = delete;
    WeakNodeReference& operator=(const WeakNodeReference&) = delete;

    // Watches the node (null lets go).
    void reset(SGNode* node = nullptr);

    // The node, or null when there is none or it is gone.
    SGNode* get() const;

    // Shared with the watch component, which clears it when the node goes.
    struct Slot
    {
        SGNode* node = nullptr;
    };

private:
    std::shared_ptr<Slot> m_slot;
    // The watch component's name on the node.
    std::string m_watchName;
};

} // namespace engine2d::extension

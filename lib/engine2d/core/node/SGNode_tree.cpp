/*
 * Keeps each node's children in an array made on the first add, and the parent pointer in step
 * with it. Adding or reordering only marks the order dirty; sortAllChildren later sorts by
 * z-order, then by arrival number. Removal runs the child's exit calls if this node is running,
 * then the optional cleanup, and only then clears the parent and drops the child from the array.
 * Refused adds are logged and change nothing.
 */
#include "core/node/SGNode.h"

#include "core/base/SGArray.h"
#include "core/log/SGLog.h"

// The node tree: children and parent, tags, and the order children are kept and drawn in.
namespace engine2d
{

namespace
{
constexpr unsigned int kChildrenInitialCapacity = 4;
// The tree reads every child as a node.
constexpr SGElementClass kChildClass = elementClassOf<SGNode>("SGNode");
// A child's parent, running state and arrival number are kept by these functions alone.
constexpr SGContainerOwner kChildrenOwner{"SGNode", "addChild, removeChild or reorderChild"};

// Arrival numbers start at 1; addChild and reorderChild take one each.
int arrivalCounter = 1;
} // namespace

void SGNode::setZOrder(int zOrder)
{
    setZOrderValue(zOrder);
    if (m_parent != nullptr)
    {
        // The parent also gives the node a new arrival number, so setting even the same z-order
        // moves it behind its equals at the next sort.
        m_parent->reorderChild(this, zOrder);
    }
}

// Stores the value and nothing more. addChild and reorderChild rely on that: going through
// setZOrder from reorderChild would call back into the parent without end.
void SGNode::setZOrderValue(int zOrder)
{
    m_zOrder = zOrder;
}

int SGNode::getZOrder() const
{
    return m_zOrder;
}

void SGNode::setArrivalOrder(unsigned int arrivalOrder)
{
    m_orderOfArrival = arrivalOrder;
}

unsigned int SGNode::getArrivalOrder() const
{
    return m_orderOfArrival;
}

void SGNode::addChild(SGNode* child)
{
    if (child == nullptr)
    {
        SGLogError("node: addChild refused a null child");
        return;
    }
    addChild(child, child->getZOrder(), child->getTag());
}

void SGNode::addChild(SGNode* child, int zOrder)
{
    if (child == nullptr)
    {
        SGLogError("node: addChild refused a null child");
        return;
    }
    addChild(child, zOrder, child->getTag());
}

void SGNode::addChild(SGNode* child, int zOrder, int tag)
{
    if (child == nullptr)
    {
        SGLogError("node: addChild refused a null child");
        return;
    }
    // A second parent would leave the child in two arrays, and a cycle would make every walk
    // of the tree endless.
    if (child->m_parent != nullptr)
    {
        SGLogError("node: addChild refused a child (tag %d) that already has a parent",
                    child->getTag());
        return;
    }
    // The check starts at this node itself, so adding a node to itself is refused too.
    if (isSelfOrAncestor(child))
    {
        SGLogError("node: addChild refused to add a node (tag %d) below itself", child->getTag());
        return;
    }
    if (!m_children)
    {
        m_children.reset(SGArray::createWithCapacity(kChildrenInitialCapacity));
        m_children->setElementClass(&kChildClass);
        m_children->setOwner(&kChildrenOwner);
    }
    m_isReorderChildDirty = true;
    m_children->addObject(child);
    child->setZOrderValue(zOrder);
    child->setTag(tag);
    child->setParent(this);
    // The counter is shared by all nodes, so a later add gets the higher number whichever parent
    // it goes to.
    child->setArrivalOrder(static_cast<unsigned int>(arrivalCounter++));
    // The parent is set by now, which the child's enter calls need if they look for the scene.
    // With no transition to wait for, both calls follow at once.
    if (m_isRunning)
    {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

bool SGNode::isSelfOrAncestor(const SGNode* node) const
{
    for (const SGNode* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        if (ancestor == node)
        {
            return true;
        }
    }
    return false;
}

// Searches direct children only. If several share a tag, the first in the array's current order is
// returned, and a sort can change which one that is.
SGNode* SGNode::getChildByTag(int tag) const
{
    if (!m_children)
    {
        return nullptr;
    }
    for (SGObject* child : *m_children)
    {
        if (static_cast<SGNode*>(child)->getTag() == tag)
        {
            return static_cast<SGNode*>(child);
        }
    }
    return nullptr;
}

SGArray* SGNode::getChildren() const
{
    return m_children.get();
}

unsigned int SGNode::getChildrenCount() const
{
    return m_children ? m_children->count() : 0;
}

// Sets only the pointer; the parent's array is left to the callers. A refused parent leaves the
// old one in place.
void SGNode::setParent(SGNode* parent)
{
    // A parent at or below this node would close a loop that every walk up the tree (the
    // scene, the world transform) would run round for ever.
    for (const SGNode* above = parent; above != nullptr; above = above->m_parent)
    {
        if (above == this)
        {
            SGLogError("node %d: setParent refused a node at or below it (tag %d)", m_tag,
                       parent->m_tag);
            return;
        }
    }
    if (parent == nullptr && m_isTouchEnabled)
    {
        // This must precede the assignment below, since the scene is looked up through m_parent.
        // The touch flag is cleared as well, so a node that is added again needs
        // setTouchEnabled(true) to receive touches.
        unregisterTouchWithScene();
        m_isTouchEnabled = false;
    }
    m_parent = parent;
}

SGNode* SGNode::getParent() const
{
    return m_parent;
}

void SGNode::removeSelf()
{
    removeFromParentAndCleanup(true);
}

void SGNode::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void SGNode::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr)
    {
        m_parent->removeChild(this, cleanup);
    }
}

void SGNode::removeChild(SGNode* child)
{
    removeChild(child, true);
}

void SGNode::removeChild(SGNode* child, bool cleanup)
{
    // A node that is not a child of this one is ignored without a log entry.
    if (m_children && child != nullptr && m_children->containsObject(child))
    {
        detachChild(child, cleanup);
    }
}

void SGNode::detachChild(SGNode* child, bool cleanup)
{
    // Held through its exit calls: a script listener may remove it from the array meanwhile.
    Retained<SGNode> held(child);
    if (m_isRunning)
    {
        child->onExitTransitionStart();
        child->onExit();
    }
    if (cleanup)
    {
        child->cleanup();
    }
    // The parent stays set through the exit and cleanup calls, so those can still reach it.
    child->setParent(nullptr);
    m_children->removeObject(child);
}

void SGNode::removeChildByTag(int tag)
{
    removeChildByTag(tag, true);
}

void SGNode::removeChildByTag(int tag, bool cleanup)
{
    if (SGNode* child = getChildByTag(tag))
    {
        removeChild(child, cleanup);
    }
}

void SGNode::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void SGNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (!m_children)
    {
        return;
    }
    forEachChild(
        [this, cleanup](SGNode* child)
        {
            if (m_isRunning)
            {
                child->onExitTransitionStart();
                child->onExit();
            }
            if (cleanup)
            {
                child->cleanup();
            }
            child->setParent(nullptr);
        });
    // The array is emptied only after the walk, because forEachChild goes by index and removing
    // entries along the way would shift the rest.
    m_children->removeAllObjects();
}

void SGNode::reorderChild(SGNode* child, int zOrder)
{
    if (child == nullptr)
    {
        return;
    }
    // The array itself does not move here; the new order shows only after the next
    // sortAllChildren.
    m_isReorderChildDirty = true;
    child->setArrivalOrder(static_cast<unsigned int>(arrivalCounter++));
    child->setZOrderValue(zOrder);
}

void SGNode::sortAllChildren()
{
    if (!m_isReorderChildDirty)
    {
        return;
    }
    // Insertion sort: stable, and nearly free for the nearly sorted arrays nodes keep.
    const unsigned int count = m_children ? m_children->count() : 0;
    // Everything before i is already in order. For z-orders 0, 2, 1 nothing moves at i = 1; at i =
    // 2 the 1 swaps with the 2, then stops at the 0, giving 0, 1, 2.
    for (unsigned int i = 1; i < count; ++i)
    {
        for (unsigned int j = i; j > 0; --j)
        {
            const SGNode* moving = childAt(j);
            const SGNode* before = childAt(j - 1);
            // On equal z-order the lower arrival number goes first, so siblings keep the order in
            // which they were added or last reordered.
            const bool isBefore = moving->m_zOrder < before->m_zOrder ||
                                  (moving->m_zOrder == before->m_zOrder &&
                                   moving->m_orderOfArrival < before->m_orderOfArrival);
            if (!isBefore)
            {
                break;
            }
            m_children->exchangeObjectAtIndex(j, j - 1);
        }
    }
    m_isReorderChildDirty = false;
}

// Needs an existing array and an index below its count; the callers here check both first.
SGNode* SGNode::childAt(unsigned int index) const
{
    return static_cast<SGNode*>(m_children->objectAtIndex(index));
}

void SGNode::forEachChild(const std::function<void(SGNode*)>& fn)
{
    // The array and its count are read again on every turn because fn may change them, and the
    // child is retained so that it outlives its own removal during the call.
    for (unsigned int i = 0; m_children && i < m_children->count(); ++i)
    {
        Retained<SGNode> child(childAt(i));
        fn(child.get());
    }
}

int SGNode::getTag() const
{
    return m_tag;
}

void SGNode::setTag(int tag)
{
    m_tag = tag;
}

} // namespace engine2d

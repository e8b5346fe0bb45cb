/*
 * Records one node's part in a gesture: the scene creates the record on a hit, stores the followed
 * id for one-by-one nodes, and later uses findTouch to pick that touch out of each new set.
 */
#include "core/layers/SGTouchTargetNode.h"

#include "core/base/SGSet.h"
#include "core/node/SGNode.h"
#include "core/touch/SGTouch.h"

namespace engine2d
{

SGTouchTargetNode* SGTouchTargetNode::create(SGNode* node)
{
    auto* target = new SGTouchTargetNode();
    if (!target->initWithNode(node))
    {
        target->release();
        return nullptr;
    }
    target->autorelease();
    return target;
}

bool SGTouchTargetNode::initWithNode(SGNode* node)
{
    if (node == nullptr)
    {
        return false;
    }
    // The record retains the node, so getNode stays valid for as long as the record lives.
    m_node.reset(node);
    m_touchMode = node->getTouchMode();
    return true;
}

SGNode* SGTouchTargetNode::getNode() const
{
    return m_node.get();
}

int SGTouchTargetNode::getTouchMode() const
{
    return m_touchMode;
}

void SGTouchTargetNode::setTouchId(int touchId)
{
    m_touchId = touchId;
}

int SGTouchTargetNode::getTouchId() const
{
    return m_touchId;
}

SGTouch* SGTouchTargetNode::findTouch(SGSet* touches) const
{
    return findTouchFromTouchesSet(touches, m_touchId);
}

SGTouch* SGTouchTargetNode::findTouchFromTouchesSet(SGSet* touches, int touchId)
{
    if (touches == nullptr)
    {
        return nullptr;
    }
    for (SGObject* object : *touches)
    {
        // The cast is unchecked, so the set must hold nothing but SGTouch objects.
        auto* touch = static_cast<SGTouch*>(object);
        if (touch->getID() == touchId)
        {
            return touch;
        }
    }
    return nullptr;
}

} // namespace engine2d

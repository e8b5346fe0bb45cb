/*
 * Scrolls children at their own share of the node's movement. Adding a child with a ratio and an
 * offset stores a point object for it beside the usual child list, and visit walks those points to
 * place the children before the base class visits them. Points and children have to stay in step,
 * so the removal methods drop the point first and then let the base class drop the child.
 */
#include "core/tilemap_parallax_nodes/SGParallaxNode.h"

#include "core/log/SGLog.h"
#include "core/tilemap_parallax_nodes/SGPointObject.h"

namespace engine2d
{

// The last position starts at (-100, -100) so that a node standing elsewhere, such as at the
// origin, places its children on the first visit.
SGParallaxNode::SGParallaxNode()
    : m_parallaxArray(sgObjectArrayNew(5)), m_lastPosition(-100.0f, -100.0f)
{
}

SGParallaxNode::~SGParallaxNode()
{
    if (m_parallaxArray != nullptr)
    {
        sgObjectArrayFree(m_parallaxArray);
    }
}

SGParallaxNode* SGParallaxNode::create()
{
    auto* node = new SGParallaxNode();
    node->autorelease();
    return node;
}

sgObjectArray* SGParallaxNode::getParallaxArray() const
{
    return m_parallaxArray;
}

void SGParallaxNode::setParallaxArray(sgObjectArray* array)
{
    // The elements must be SGPointObject, as removeChild and visit cast them without a check.
    m_parallaxArray = array;
}

void SGParallaxNode::addChild(SGNode* child, unsigned int zOrder, const SGPoint& ratio,
                              const SGPoint& offset)
{
    if (child == nullptr || m_parallaxArray == nullptr)
    {
        SGLogError("SGParallaxNode: addChild refused %s",
                    child == nullptr ? "a null child" : "while the node has no parallax array");
        return;
    }
    SGPointObject* point = SGPointObject::pointWithSGPoint(ratio, offset);
    point->setChild(child);
    sgObjectArrayAppendObjectWithResize(m_parallaxArray, point);
    const SGPoint& position = getPosition();
    child->setPosition(SGPoint(position.x * ratio.x + offset.x, position.y * ratio.y + offset.y));
    SGNode::addChild(child, static_cast<int>(zOrder), child->getTag());
}

void SGParallaxNode::addChild(SGNode*, unsigned int, int)
{
    SGLogError("SGParallaxNode: addChild without a ratio and an offset adds nothing");
}

void SGParallaxNode::removeChild(SGNode* child, bool cleanup)
{
    // The point does not retain its child, so one left behind would make visit use a child that
    // may be gone.
    if (m_parallaxArray != nullptr)
    {
        for (unsigned int i = 0; i < m_parallaxArray->count; ++i)
        {
            auto* point = static_cast<SGPointObject*>(m_parallaxArray->elements[i]);
            if (point->getChild() == child)
            {
                sgObjectArrayRemoveObjectAtIndex(m_parallaxArray, i);
                break;
            }
        }
    }
    SGNode::removeChild(child, cleanup);
}

void SGParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_parallaxArray != nullptr)
    {
        sgObjectArrayRemoveAllObjects(m_parallaxArray);
    }
    SGNode::removeAllChildrenWithCleanup(cleanup);
}

SGPoint SGParallaxNode::absolutePosition() const
{
    SGPoint position = getPosition();
    for (const SGNode* node = getParent(); node != nullptr; node = node->getParent())
    {
        position = SGPoint(position.x + node->getPosition().x, position.y + node->getPosition().y);
    }
    return position;
}

void SGParallaxNode::visit()
{
    const SGPoint position = absolutePosition();
    if (!position.equals(m_lastPosition) && m_parallaxArray != nullptr)
    {
        for (unsigned int i = 0; i < m_parallaxArray->count; ++i)
        {
            auto* point = static_cast<SGPointObject*>(m_parallaxArray->elements[i]);
            const SGPoint& ratio = point->getRatio();
            const SGPoint& offset = point->getOffset();
            // The node carries its children along, so its own position is subtracted again. With
            // position 100, ratio 0.5 and offset 10 the child is set to 10 + (50 - 100) = -40 and
            // appears at 100 - 40 = 60, which is 10 + 0.5 × 100.
            point->getChild()->setPosition(SGPoint(offset.x + (position.x * ratio.x - position.x),
                                                   offset.y + (position.y * ratio.y - position.y)));
        }
        m_lastPosition = position;
    }
    SGNode::visit();
}

} // namespace engine2d

/*
 * Stores the ratio, the offset and a bare child pointer for one entry of a parallax node, with
 * plain accessors around them.
 */
#include "core/tilemap_parallax_nodes/SGPointObject.h"

namespace engine2d
{

SGPointObject::SGPointObject(const SGPoint& ratio, const SGPoint& offset)
    : m_ratio(ratio), m_offset(offset)
{
}

SGPointObject* SGPointObject::pointWithSGPoint(const SGPoint& ratio, const SGPoint& offset)
{
    auto* point = new SGPointObject(ratio, offset);
    point->autorelease();
    return point;
}

const SGPoint& SGPointObject::getRatio() const
{
    return m_ratio;
}

void SGPointObject::setRatio(const SGPoint& ratio)
{
    m_ratio = ratio;
}

const SGPoint& SGPointObject::getOffset() const
{
    return m_offset;
}

void SGPointObject::setOffset(const SGPoint& offset)
{
    m_offset = offset;
}

SGNode* SGPointObject::getChild() const
{
    return m_child;
}

void SGPointObject::setChild(SGNode* child)
{
    // Just the pointer is kept, so whoever removes the child has to drop this record as well.
    m_child = child;
}

} // namespace engine2d

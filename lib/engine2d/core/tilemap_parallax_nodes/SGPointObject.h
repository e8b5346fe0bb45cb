#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

namespace engine2d
{

class SGNode;

// A parallax node's record of one child: how much of the node's movement it follows (ratio)
// and where it sits at rest (offset). The child is not retained.
class SGPointObject : public SGObject
{
public:
    SGPointObject() = default;
    SGPointObject(const SGPoint& ratio, const SGPoint& offset);

    // Autoreleased, without a child.
    static SGPointObject* pointWithSGPoint(const SGPoint& ratio, const SGPoint& offset);

    virtual const SGPoint& getRatio() const;
    virtual void setRatio(const SGPoint& ratio);
    virtual const SGPoint& getOffset() const;
    virtual void setOffset(const SGPoint& offset);
    virtual SGNode* getChild() const;
    virtual void setChild(SGNode* child);

private:
    SGPoint m_ratio;
    SGPoint m_offset;
    SGNode* m_child = nullptr;
};

} // namespace engine2d

#pragma once

#include "core/base/object_array.h"
#include "core/node/SGNode.h"

namespace engine2d
{

// Moves each child by its own fraction of the node's movement, for backgrounds scrolling at
// different speeds. Children added with a ratio and an offset are repositioned before a visit
// whenever the node's absolute position (its position plus its ancestors') changed. Holds a
// point object per such child. Main thread only.
class SGParallaxNode : public SGNode
{
public:
    SGParallaxNode();
    ~SGParallaxNode() override;

    // Autoreleased.
    static SGParallaxNode* create();

    virtual sgObjectArray* getParallaxArray() const;
    // Takes the array as it is; the previous one is not freed.
    virtual void setParallaxArray(sgObjectArray* array);

    using SGNode::addChild;
    // Places the child at offset + ratio × this node's position and adds it with its own tag.
    virtual void addChild(SGNode* child, unsigned int zOrder, const SGPoint& ratio,
                          const SGPoint& offset);
    // Children need a ratio and an offset: this form adds nothing.
    virtual void addChild(SGNode* child, unsigned int zOrder, int tag);

    using SGNode::removeChild;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

private:
    // This node's position plus every ancestor's (their scale and rotation ignored).
    SGPoint absolutePosition() const;

    sgObjectArray* m_parallaxArray = nullptr;
    SGPoint m_lastPosition;
};

} // namespace engine2d

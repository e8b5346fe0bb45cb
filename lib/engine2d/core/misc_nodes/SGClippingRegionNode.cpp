/*
 * Limits the drawing of a node's children to a rectangle given in the node's own space. The setter
 * stores the region, and visit turns it into a scissor box anew each time, so a moved or rescaled
 * ancestor is followed without further calls. The GL scissor state is shared with other regions
 * and is therefore put back after the children have drawn.
 */
#include "core/misc_nodes/SGClippingRegionNode.h"

#include "core/director/SGDirector.h"
#include "core/layers/create_initialised.h"
#include "core/misc_nodes/scissor_clip.h"
#include "core/view/SGEGLViewProtocol.h"

#include <GLES2/gl2.h>

namespace engine2d
{

SGClippingRegionNode* SGClippingRegionNode::create()
{
    return createInitialised<SGClippingRegionNode>([](SGClippingRegionNode* node)
                                                   { return node->init(); });
}

SGClippingRegionNode* SGClippingRegionNode::create(const SGRect& clippingRegion)
{
    SGClippingRegionNode* node = create();
    if (node != nullptr)
    {
        node->setClippingRegion(clippingRegion);
    }
    return node;
}

SGClippingRegionNode::~SGClippingRegionNode() = default;

// Width and height are multiplied by the scale of the node and of each ancestor: 100 wide at scale
// 0.5 under a parent at scale 2 gives 100 points. Only scales are read, so a rotation does not
// turn the box. Without a view the current box stays.
void SGClippingRegionNode::applyScissor()
{
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (SGNode* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent())
    {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // The world-space origin is scaled by the node's own scale once more: layouts place their
    // regions with that in mind.
    const SGPoint origin = convertToWorldSpace(m_clippingRegion.origin);
    SGEGLViewProtocol* view = SGDirector::sharedDirector()->getOpenGLView();
    if (view != nullptr)
    {
        view->setScissorInPoints(origin.x * getScaleX(), origin.y * getScaleY(),
                                 m_clippingRegion.size.width * scaleX,
                                 m_clippingRegion.size.height * scaleY);
    }
}

void SGClippingRegionNode::visit()
{
    if (!m_clippingEnabled)
    {
        SGNode::visit();
        return;
    }
    // An outer region's test and box come back when this one is done.
    const ScissorClipScope outer;
    // The scope above must exist before this call and until the children have drawn, or the outer
    // state would not come back intact.
    glEnable(GL_SCISSOR_TEST);
    applyScissor();
    SGNode::visit();
}

const SGRect& SGClippingRegionNode::getClippingRegion() const
{
    return m_clippingRegion;
}

void SGClippingRegionNode::setClippingRegion(const SGRect& clippingRegion)
{
    m_clippingRegion = clippingRegion;
    setContentSize(clippingRegion.size);
}

bool SGClippingRegionNode::isClippingEnabled() const
{
    return m_clippingEnabled;
}

void SGClippingRegionNode::setClippingEnabled(bool enabled)
{
    m_clippingEnabled = enabled;
}

} // namespace engine2d

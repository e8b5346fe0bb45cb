/*
 * Limits a layout's drawing to its own box, either with a stencil shape or with the GL scissor
 * rectangle. The stencil way keeps a draw node holding the box as a polygon and writes it to the
 * stencil buffer before the content is drawn. The scissor way computes a world-space rectangle,
 * intersects it with that of the nearest clipping ancestor and caches it until
 * m_isClippingRectDirty is set again. Both visits end in SGNode::visit, which draws the actual
 * content.
 */
#include "core/director/SGDirector.h"
#include "core/draw_nodes/SGDrawNode.h"
#include "core/math/matrix_stacks.h"
#include "core/misc_nodes/scissor_clip.h"
#include "core/misc_nodes/stencil_clip.h"
#include "core/view/SGEGLViewProtocol.h"
#include "extension/ui/base/Layout.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine2d::ui
{

// Only stencil clipping needs a node of its own; for the scissor type the flag alone changes.
void Layout::setClippingEnabled(bool enabled)
{
    if (m_isClippingEnabled == enabled)
    {
        return;
    }
    m_isClippingEnabled = enabled;
    if (m_clippingType != LAYOUT_CLIPPING_STENCIL)
    {
        return;
    }
    if (enabled)
    {
        StencilClipLevel::stencilBits();
        m_clippingStencil.reset(SGDrawNode::create());
        // The stencil is held in a member and not added as a child here, so a layout that is
        // already running must pass enter and exit on to it by hand.
        if (isRunning())
        {
            m_clippingStencil->onEnter();
        }
        drawStencilShape();
    }
    else
    {
        if (isRunning())
        {
            m_clippingStencil->onExit();
        }
        m_clippingStencil.reset();
    }
}

bool Layout::isClippingEnabled() const
{
    return m_isClippingEnabled;
}

// Clipping is switched off under the old type and back on under the new one, because
// setClippingEnabled looks at m_clippingType to decide whether a stencil node must be released or
// created.
void Layout::setClippingType(LayoutClippingType type)
{
    if (m_clippingType == type)
    {
        return;
    }
    const bool wasEnabled = m_isClippingEnabled;
    setClippingEnabled(false);
    m_clippingType = type;
    setClippingEnabled(wasEnabled);
}

LayoutClippingType Layout::getClippingType() const
{
    return m_clippingType;
}

SGDrawNode* Layout::getClippingStencil() const
{
    return m_clippingStencil.get();
}

// The polygon is built from the current size, so it has to be redrawn when the size changes.
// Clearing first keeps the old box from staying part of the shape.
void Layout::drawStencilShape()
{
    if (!m_clippingStencil)
    {
        return;
    }
    const SGSize size = getSize();
    const SGPoint corners[] = {SGPoint(0, 0), SGPoint(size.width, 0),
                               SGPoint(size.width, size.height), SGPoint(0, size.height)};
    const sgColor4F green = {0, 1, 0, 1};
    m_clippingStencil->clear();
    m_clippingStencil->drawPolygon(corners, 4, green, 0, green);
}

void Layout::stencilClippingVisit()
{
    const int stencilBits = StencilClipLevel::stencilBits();
    // Without a stencil buffer, or with every bit taken by enclosing layouts, the content
    // draws without its own clipping.
    if (!m_clippingStencil || !m_clippingStencil->isVisible() || stencilBits <= 0 ||
        StencilClipLevel::currentLevel() + 1 >= stencilBits)
    {
        SGNode::visit();
        return;
    }
    StencilClipLevel level;
    // The shape is in the layout's own coordinates, so it is drawn under the layout's transform;
    // the push and pop leave the matrix as it was for the content visit. The shape must be written
    // before clipContent and the visit that relies on it.
    level.writeShape(false,
                     [this]
                     {
                         matrixStackPush();
                         applyTransform();
                         m_clippingStencil->visit();
                         matrixStackPop();
                     });
    level.clipContent();
    SGNode::visit();
}

void Layout::scissorClippingVisit()
{
    // Must come first: computing the rectangle also decides m_handlesScissor, which is read below.
    const SGRect rect = getClippingRect();
    // The enclosing state comes back afterwards, so content an outer layout draws later is
    // clipped to the outer box again.
    const ScissorClipScope outer;
    // When an enclosing layout already has the scissor test on, only the box is changed.
    if (m_handlesScissor)
    {
        glEnable(GL_SCISSOR_TEST);
    }
    if (SGEGLViewProtocol* view = SGDirector::sharedDirector()->getOpenGLView())
    {
        view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    }
    SGNode::visit();
}

// While the flag is clean, the cached rectangle is returned and m_handlesScissor and
// m_clippingParent keep their last values.
const SGRect& Layout::getClippingRect()
{
    if (!m_isClippingRectDirty)
    {
        return m_clippingRect;
    }
    m_handlesScissor = true;
    SGPoint worldPosition = getPosition();
    if (getParent() != nullptr)
    {
        worldPosition = getParent()->convertToWorldSpace(worldPosition);
    }
    const SGAffineTransform t = nodeToWorldTransform();
    const SGSize size = getSize();
    // Only the a and d entries of the transform are used, so the box is scaled but stays
    // axis-aligned. At world position (100, 100), a 200 by 100 layout at scale 0.5 with anchor
    // (0.5, 0.5) gives a 100 by 50 box starting at (50, 75).
    const float scissorWidth = size.width * t.a;
    const float scissorHeight = size.height * t.d;
    if (!isIgnoreAnchorPointForPosition())
    {
        worldPosition = worldPosition - SGPoint(scissorWidth * getAnchorPoint().x,
                                                scissorHeight * getAnchorPoint().y);
    }

    // The nearest clipping layout of either type becomes m_clippingParent; the walk goes on past
    // it only to look for a scissor layout. It stops at the first ancestor that is not a Layout.
    m_clippingParent = nullptr;
    for (auto* parent = dynamic_cast<Layout*>(getParent()); parent != nullptr;
         parent = dynamic_cast<Layout*>(parent->getParent()))
    {
        if (parent->isClippingEnabled())
        {
            if (m_clippingParent == nullptr)
            {
                m_clippingParent = parent;
            }
            if (parent->getClippingType() == LAYOUT_CLIPPING_SCISSOR)
            {
                // That layout has the scissor test on around all of its content.
                m_handlesScissor = false;
                break;
            }
        }
    }

    const SGRect own(worldPosition.x, worldPosition.y, scissorWidth, scissorHeight);
    if (m_clippingParent == nullptr)
    {
        m_clippingRect = own;
    }
    else
    {
        // The ancestor's rectangle is already cut by its own clipping ancestors, so one
        // intersection is enough. A box from (50, 75) to (150, 125) inside one from (0, 0) to
        // (120, 120) leaves 70 by 45 at (50, 75). Boxes that don't overlap give zero width or
        // height, never a negative one.
        const SGRect parentRect = m_clippingParent->getClippingRect();
        const float x = std::max(own.getMinX(), parentRect.getMinX());
        const float y = std::max(own.getMinY(), parentRect.getMinY());
        const float width = std::max(0.0f, std::min(own.getMaxX(), parentRect.getMaxX()) - x);
        const float height = std::max(0.0f, std::min(own.getMaxY(), parentRect.getMaxY()) - y);
        m_clippingRect = SGRect(x, y, width, height);
    }
    m_isClippingRectDirty = false;
    return m_clippingRect;
}

} // namespace engine2d::ui

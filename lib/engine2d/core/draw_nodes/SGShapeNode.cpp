/*
 * Frames a subclass's shape with its line settings: draw sets the line width and the shared
 * primitive colour, calls drawShape, then resets both. These settings are global, so without the
 * last step they would leak into whatever is drawn next.
 */
#include "core/draw_nodes/SGShapeNode.h"

#include "core/draw_nodes/draw_primitives.h"

#include <GLES2/gl2.h>

namespace engine2d
{

void SGShapeNode::draw()
{
    applyLineStyle();
    drawShape();
    restoreLineStyle();
}

void SGShapeNode::applyLineStyle()
{
    glLineWidth(m_lineWidth);
    setDrawColor4F(m_color.r, m_color.g, m_color.b, m_color.a);
}

// Sets fixed defaults rather than the values found before, so a colour chosen earlier through
// setDrawColor4F does not survive this node's draw.
void SGShapeNode::restoreLineStyle()
{
    glLineWidth(1.0f);
    setDrawColor4F(1.0f, 1.0f, 1.0f, 1.0f);
}

SGPoint SGShapeNode::center()
{
    const SGSize& size = getContentSize();
    return SGPoint(size.width * 0.5f, size.height * 0.5f);
}

const sgColor4F& SGShapeNode::getLineColor() const
{
    return m_color;
}

void SGShapeNode::setLineColor(const sgColor4F& color)
{
    m_color = color;
}

float SGShapeNode::getLineWidth() const
{
    return m_lineWidth;
}

void SGShapeNode::setLineWidth(float width)
{
    m_lineWidth = width;
}

uint16_t SGShapeNode::getLineStipple() const
{
    return m_lineStipple;
}

void SGShapeNode::setLineStipple(uint16_t pattern)
{
    m_lineStipple = pattern;
}

bool SGShapeNode::isLineStippleEnabled() const
{
    return m_lineStippleEnabled;
}

void SGShapeNode::setLineStippleEnabled(bool enabled)
{
    m_lineStippleEnabled = enabled;
}

} // namespace engine2d

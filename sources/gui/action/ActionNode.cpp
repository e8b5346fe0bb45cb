/*
 * Passes each change made to an engine node on to the widget it holds, so node actions can drive a
 * widget. A setter stores the value in SGNode first and then writes the widget; scale and rotation
 * are read back from the node, turned into matrices about the widget's centre and multiplied into
 * m_combined. That array is handed to the widget by address, so its lifetime matters when the node
 * is destroyed.
 */
#include "gui/action/ActionNode.h"

#include "gui/graphic/render/matrix.h"
#include "gui/widget/Widget.h"

namespace gui
{

ActionNode::ActionNode(Widget* widget) : m_widget(widget)
{
    matrixIdentity(m_scale);
    matrixIdentity(m_rotation);
    matrixIdentity(m_combined);
    if (m_widget)
    {
        // The qualified call fills in the node's own position without writing it back to the
        // widget.
        SGNode::setPosition(m_widget->getPosition(true));
    }
}

ActionNode::~ActionNode()
{
    // Compares addresses: only a widget still pointing at this node's array needs a copy before
    // the array is freed. One that has since been given another matrix is left alone.
    if (m_widget && m_widget->getLocalMatrix() == m_combined)
    {
        m_widget->keepLocalMatrixCopy();
    }
}

ActionNode* ActionNode::create(Widget* widget)
{
    if (widget == nullptr)
    {
        return nullptr;
    }
    auto* node = new ActionNode(widget);
    node->autorelease();
    return node;
}

void ActionNode::setPosition(const engine2d::SGPoint& position)
{
    SGNode::setPosition(position);
    m_widget->setPosition(position, true);
}

void ActionNode::setPosition(float x, float y)
{
    SGNode::setPosition(x, y);
    m_widget->setPosition(engine2d::SGPoint(x, y), true);
}

void ActionNode::setPositionX(float x)
{
    SGNode::setPositionX(x);
    // The y comes from the widget, not the node, so a move made directly on the widget is kept.
    m_widget->setPosition(engine2d::SGPoint(x, m_widget->getPosition(true).y), true);
}

void ActionNode::setPositionY(float y)
{
    SGNode::setPositionY(y);
    m_widget->setPosition(engine2d::SGPoint(m_widget->getPosition(true).x, y), true);
}

void ActionNode::setScaleX(float scaleX)
{
    SGNode::setScaleX(scaleX);
    applyScale();
}

void ActionNode::setScaleY(float scaleY)
{
    SGNode::setScaleY(scaleY);
    applyScale();
}

void ActionNode::setScale(float scale)
{
    SGNode::setScale(scale);
    applyScale();
}

void ActionNode::setScaleXY(float scaleX, float scaleY)
{
    SGNode::setScaleXY(scaleX, scaleY);
    applyScale();
}

void ActionNode::setRotation(float rotation)
{
    SGNode::setRotation(rotation);
    applyRotation();
}

void ActionNode::setRotationX(float rotationX)
{
    SGNode::setRotationX(rotationX);
    applyRotation();
}

void ActionNode::setRotationY(float rotationY)
{
    SGNode::setRotationY(rotationY);
    applyRotation();
}

void ActionNode::setVisible(bool visible)
{
    SGNode::setVisible(visible);
    m_widget->setVisible(visible);
}

bool ActionNode::isVisible() const
{
    return m_widget->getVisible();
}

void ActionNode::setColor(const engine2d::sgColor3B& color)
{
    SGNode::setColor(color);
    // Alpha becomes 255 here, so when both are wanted the opacity has to be set after the colour.
    m_widget->setColor({color.r, color.g, color.b, 255});
}

const engine2d::sgColor3B& ActionNode::getColor() const
{
    const Color& color = m_widget->getColor();
    // The reference returned is to this member, and the next call overwrites it; copy the colour
    // to keep it.
    m_widgetColor = {color.r, color.g, color.b};
    return m_widgetColor;
}

void ActionNode::setOpacity(uint8_t opacity)
{
    SGNode::setOpacity(opacity);
    Color color = m_widget->getColor();
    color.a = opacity;
    m_widget->setColor(color);
}

uint8_t ActionNode::getOpacity() const
{
    return m_widget->getColor().a;
}

void ActionNode::getCentre(float& x, float& y) const
{
    const engine2d::SGPoint origin = m_widget->getAbsPos(false);
    const engine2d::SGSize size = m_widget->getSize(false);
    // An origin of (100, 50) and a size of 40 × 20 give the centre (120, 60).
    x = origin.x + size.width / 2.0f;
    y = origin.y + size.height / 2.0f;
}

void ActionNode::applyScale()
{
    float x = 0.0f;
    float y = 0.0f;
    getCentre(x, y);
    matrixScale2D(m_scale, x, y, getScaleX(), getScaleY());
    applyCombined();
}

void ActionNode::applyRotation()
{
    float x = 0.0f;
    float y = 0.0f;
    getCentre(x, y);
    matrixRotate2D(m_rotation, x, y, getRotationX());
    applyCombined();
}

void ActionNode::applyCombined()
{
    // Both factors start as identity, so a node that was only scaled yields the plain scale
    // matrix.
    matrixMultiply(m_combined, m_scale, m_rotation);
    m_widget->setLocalMatrix(m_combined);
}

} // namespace gui

/*
 * Builds and draws circle, rectangle, point and polygon nodes. Each create call runs init and then
 * stores the shape's own settings, and the setters do no more than change a stored value. When a
 * node is drawn, its drawShape asks the base for the current centre, works out the geometry afresh
 * from the stored values and passes it to the immediate-mode primitives, so a changed setting
 * shows at the next draw without any rebuild.
 */
#include "core/draw_nodes/shape_nodes.h"

#include "core/base/SGPointArray.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/layers/create_initialised.h"

namespace engine2d
{

namespace
{

// Setup runs after init has succeeded, so the values it stores cannot be overwritten by init, and
// it never sees a shape whose init failed.
template <typename Shape, typename Setup> Shape* createShape(Setup setup)
{
    return createInitialised<Shape>(
        [&setup](Shape* shape)
        {
            if (!shape->init())
            {
                return false;
            }
            setup(shape);
            return true;
        });
}

} // namespace

// ----- Circle

SGCircleShape* SGCircleShape::create(float radius)
{
    return create(radius, false);
}

SGCircleShape* SGCircleShape::create(float radius, bool fill)
{
    return createShape<SGCircleShape>(
        [radius, fill](SGCircleShape* shape)
        {
            shape->m_radius = radius;
            shape->m_fill = fill;
        });
}

// The segment count sets the smoothness: the default of 32 gives 33 points on the outline, and one
// more for the centre when the line to it is on.
void SGCircleShape::drawShape()
{
    drawCircle(center(), m_radius, m_angle, m_segments, m_drawLineToCenter, m_circleScaleX,
               m_circleScaleY, m_fill);
}

float SGCircleShape::getRadius() const
{
    return m_radius;
}

void SGCircleShape::setRadius(float radius)
{
    m_radius = radius;
}

float SGCircleShape::getAngle() const
{
    return m_angle;
}

void SGCircleShape::setAngle(float angle)
{
    m_angle = angle;
}

unsigned int SGCircleShape::getSegments() const
{
    return m_segments;
}

void SGCircleShape::setSegments(unsigned int segments)
{
    m_segments = segments;
}

bool SGCircleShape::isDrawLineToCenter() const
{
    return m_drawLineToCenter;
}

void SGCircleShape::setDrawLineToCenter(bool drawLineToCenter)
{
    m_drawLineToCenter = drawLineToCenter;
}

bool SGCircleShape::isFill() const
{
    return m_fill;
}

void SGCircleShape::setFill(bool fill)
{
    m_fill = fill;
}

// Replaces the node's X scale setter without calling it, so the value reaches drawCircle as a
// stretch of the outline and leaves the node's own scale alone.
void SGCircleShape::setScaleX(float scaleX)
{
    m_circleScaleX = scaleX;
}

float SGCircleShape::getScaleX() const
{
    return m_circleScaleX;
}

void SGCircleShape::setScaleY(float scaleY)
{
    m_circleScaleY = scaleY;
}

float SGCircleShape::getScaleY() const
{
    return m_circleScaleY;
}

// ----- Rectangle

SGRectShape* SGRectShape::create(const SGSize& size)
{
    return createShape<SGRectShape>([size](SGRectShape* shape) { shape->m_size = size; });
}

void SGRectShape::drawShape()
{
    const SGPoint c = center();
    // The corners lie half a size from the centre, origin at the greater y: centre (100, 50) and
    // size 40 by 20 give (80, 60) and (120, 40).
    const SGPoint origin(c.x - m_size.width / 2, c.y + m_size.height / 2);
    const SGPoint destination(c.x + m_size.width / 2, c.y - m_size.height / 2);
    if (m_fill)
    {
        drawFilledRect(origin, destination, m_color);
        return;
    }
    // The outline primitive takes no colour argument, unlike the filled one, so the shared draw
    // colour must be set first.
    setDrawColor4F(m_color.r, m_color.g, m_color.b, m_color.a);
    drawRectOutline(origin, destination);
}

const SGSize& SGRectShape::getSize() const
{
    return m_size;
}

void SGRectShape::setSize(const SGSize& size)
{
    m_size = size;
}

bool SGRectShape::isFill() const
{
    return m_fill;
}

void SGRectShape::setFill(bool fill)
{
    m_fill = fill;
}

// ----- Point

SGPointShape* SGPointShape::create()
{
    return createShape<SGPointShape>([](SGPointShape*) {});
}

void SGPointShape::drawShape()
{
    drawPoint(center());
}

// ----- Polygon

SGPolygonShape* SGPolygonShape::create(SGPointArray* points)
{
    return createShape<SGPolygonShape>(
        [points](SGPolygonShape* shape)
        {
            if (points != nullptr)
            {
                shape->m_vertices = points->getPoints();
                // Gives the scratch list its final length once, so drawShape can write by index
                // without allocating.
                shape->m_drawVertices = shape->m_vertices;
            }
        });
}

void SGPolygonShape::drawShape()
{
    const SGPoint c = center();
    for (size_t i = 0; i < m_vertices.size(); ++i)
    {
        // The given points stay relative to the centre and the sums go to the scratch list; adding
        // the centre in place would shift the polygon further at each draw.
        m_drawVertices[i] = SGPoint(c.x + m_vertices[i].x, c.y + m_vertices[i].y);
    }
    const auto count = static_cast<unsigned int>(m_drawVertices.size());
    if (m_fill)
    {
        drawFilledPolygon(m_drawVertices.data(), count, m_color);
        return;
    }
    setDrawColor4F(m_color.r, m_color.g, m_color.b, m_color.a);
    drawPolygonOutline(m_drawVertices.data(), count, m_close);
}

bool SGPolygonShape::isFill() const
{
    return m_fill;
}

void SGPolygonShape::setFill(bool fill)
{
    m_fill = fill;
}

bool SGPolygonShape::isClose() const
{
    return m_close;
}

void SGPolygonShape::setClose(bool close)
{
    m_close = close;
}

} // namespace engine2d

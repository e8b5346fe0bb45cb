/*
 * Builds a body's collision shapes and takes them away again. Each add method checks its numbers
 * before calling Chipmunk, logs and answers null when they are refused, and otherwise hands the
 * new Chipmunk shape to attachShape, which wraps it, stores it in m_shapes and passes it to the
 * world if there still is one. Removal tells the world first and drops the body's own reference
 * afterwards.
 */
#include "extension/physics/SGPhysicsBody.h"

#include "core/log/SGLog.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/physics_checks.h"

#include <algorithm>
#include <cmath>

namespace engine2d
{

namespace
{

// Zero passes; negative values, infinities and NaN do not, since NaN fails the comparison.
bool isSize(float value)
{
    return value >= 0.0f && std::isfinite(value);
}

} // namespace

// The wrapper comes autoreleased, so the reference stored in m_shapes is what keeps it alive
// beyond the current pool. Callers get a plain pointer that they must retain if they need it after
// the body drops the shape.
SGPhysicsShape* SGPhysicsBody::attachShape(cpShape* shape)
{
    SGPhysicsShape* wrapper = SGPhysicsShape::create(shape);
    m_shapes.emplace_back(wrapper);
    if (m_world != nullptr)
    {
        m_world->addShape(wrapper);
    }
    return wrapper;
}

// Both end points are in the body's own coordinates, so the segment moves and turns with it. The
// radius is half the thickness: radius 2 makes a segment 4 thick.
SGPhysicsShape* SGPhysicsBody::addSegmentShape(const SGPoint& from, const SGPoint& to,
                                               float radius)
{
    if (!acceptsFinite("addSegmentShape", {from.x, from.y, to.x, to.y}))
    {
        return nullptr;
    }
    if (!isSize(radius))
    {
        SGLogError("SGPhysicsBody tag %d: segment radius %g refused", m_tag, radius);
        return nullptr;
    }
    return attachShape(cpSegmentShapeNew(m_body, cpv(from.x, from.y), cpv(to.x, to.y), radius));
}

SGPhysicsShape* SGPhysicsBody::addCircleShape(float radius, float offsetX, float offsetY)
{
    if (!acceptsFinite("addCircleShape", {offsetX, offsetY}))
    {
        return nullptr;
    }
    if (!isSize(radius))
    {
        SGLogError("SGPhysicsBody tag %d: circle radius %g refused", m_tag, radius);
        return nullptr;
    }
    return attachShape(cpCircleShapeNew(m_body, radius, cpv(offsetX, offsetY)));
}

SGPhysicsShape* SGPhysicsBody::addBoxShape(float width, float height)
{
    if (!isSize(width) || !isSize(height))
    {
        SGLogError("SGPhysicsBody tag %d: box %g x %g refused", m_tag, width, height);
        return nullptr;
    }
    // The box is centred on the body's origin: 4 x 2 spans x from -2 to 2 and y from -1 to 1. The
    // last argument is the corner rounding, here none.
    return attachShape(cpBoxShapeNew(m_body, width, height, 0.0));
}

SGPhysicsShape* SGPhysicsBody::addPolygonShape(const SGPhysicsVectorArray* vertices,
                                               float offsetX, float offsetY)
{
    if (vertices == nullptr || vertices->getCount() < 3)
    {
        SGLogError("SGPhysicsBody tag %d: a polygon needs 3 vertices or more, got %d", m_tag,
                    vertices != nullptr ? vertices->getCount() : 0);
        return nullptr;
    }
    if (!acceptsFinite("addPolygonShape", {offsetX, offsetY}))
    {
        return nullptr;
    }
    // One bad vertex refuses the whole polygon, before any Chipmunk shape exists that would need
    // freeing.
    for (int i = 0; i < vertices->getCount(); ++i)
    {
        const cpVect vertex = vertices->getVertices()[i];
        if (!acceptsFinite("addPolygonShape", {float(vertex.x), float(vertex.y)}))
        {
            return nullptr;
        }
    }
    // Chipmunk makes the convex hull of the vertices, so any order and winding is taken.
    const cpTransform offset = cpTransformTranslate(cpv(offsetX, offsetY));
    // The offset shifts the vertices within the body's coordinates: with offset (5, 2), vertex
    // (10, 0) becomes (15, 2).
    return attachShape(
        cpPolyShapeNew(m_body, vertices->getCount(), vertices->getVertices(), offset, 0.0));
}

SGPhysicsShape* SGPhysicsBody::addPolygonShape(const SGPointArray* points, float offsetX,
                                               float offsetY)
{
    return addPolygonShape(SGPhysicsVectorArray::create(points), offsetX, offsetY);
}

void SGPhysicsBody::removeShapeAtIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(m_shapes.size()))
    {
        SGLogError("SGPhysicsBody tag %d: no shape at index %d (%zu shapes)", m_tag, index,
                    m_shapes.size());
        return;
    }
    // The world must let go first: erasing may release the last reference, and the wrapper's
    // destructor frees the Chipmunk shape.
    if (m_world != nullptr)
    {
        m_world->removeShape(m_shapes[index].get());
    }
    m_shapes.erase(m_shapes.begin() + index);
}

// Matches by address; a shape that this body does not hold, or null, is ignored without a log
// entry.
void SGPhysicsBody::removeShape(SGPhysicsShape* shape)
{
    const auto found = std::find_if(m_shapes.begin(), m_shapes.end(),
                                    [shape](const Retained<SGPhysicsShape>& held)
                                    { return held.get() == shape; });
    if (found != m_shapes.end())
    {
        removeShapeAtIndex(static_cast<int>(found - m_shapes.begin()));
    }
}

// The list stays untouched while the world is told of each shape, and is cleared only after the
// loop, so no wrapper is released during the iteration.
void SGPhysicsBody::removeAllShape()
{
    if (m_world != nullptr)
    {
        for (const Retained<SGPhysicsShape>& shape : m_shapes)
        {
            m_world->removeShape(shape.get());
        }
    }
    m_shapes.clear();
}

} // namespace engine2d

/*
 * Rebuilds a drawing of the world's space on every draw call: collects the geometry, feeds it to
 * the draw node's own primitives, draws and clears. Node and world point at each other without
 * ownership, so whichever goes first must unlink itself from the other.
 */
#include "extension/physics/SGPhysicsDebugNode.h"

#include "core/layers/create_initialised.h"
#include "extension/physics/SGPhysicsWorld.h"

namespace engine2d
{

SGPhysicsDebugNode* SGPhysicsDebugNode::create(SGPhysicsWorld* world)
{
    return createInitialised<SGPhysicsDebugNode>(
        [world](SGPhysicsDebugNode* node)
        {
            if (!node->init())
            {
                return false;
            }
            // Linking waits until init() has succeeded, so a failed node is never registered. The
            // world is dereferenced unchecked and must not be null.
            node->m_world = world;
            world->m_debugNodes.insert(node);
            return true;
        });
}

SGPhysicsDebugNode::~SGPhysicsDebugNode()
{
    // Null after the world has detached this node; otherwise the world would keep a dangling
    // pointer in its set.
    if (m_world != nullptr)
    {
        m_world->m_debugNodes.erase(this);
    }
}

void SGPhysicsDebugNode::draw()
{
    m_geometry.collect(m_world != nullptr ? m_world->getSpace() : nullptr);
    // The geometry's widths are half-widths, as the draw node's segment radius is.
    for (const PhysicsDebugGeometry::Polygon& polygon : m_geometry.getPolygons())
    {
        drawPolygon(polygon.vertices.data(), static_cast<unsigned int>(polygon.vertices.size()),
                    polygon.fill, polygon.outlineWidth, polygon.outline);
    }
    for (const PhysicsDebugGeometry::Segment& segment : m_geometry.getSegments())
    {
        drawSegment(segment.from, segment.to, segment.width, segment.color);
    }
    for (const PhysicsDebugGeometry::Dot& dot : m_geometry.getDots())
    {
        drawDot(dot.centre, dot.radius, dot.color);
    }
    // The base class call renders what was queued above; an unqualified draw() would recurse.
    SGDrawNode::draw();
    // Only this frame's state shows on the next.
    clear();
}

} // namespace engine2d

#pragma once

#include "core/draw_nodes/SGDrawNode.h"
#include "extension/physics/PhysicsDebugGeometry.h"

namespace engine2d
{

class SGPhysicsWorld;

// A draw node that shows a world's collision shapes and joints, redrawn from the world's
// current state each time it draws. It does not keep the world alive: the world detaches its
// debug nodes when it goes, and a detached node draws nothing.
class SGPhysicsDebugNode : public SGDrawNode
{
public:
    // Autoreleased; null when the draw node cannot be made.
    static SGPhysicsDebugNode* create(SGPhysicsWorld* world);
    ~SGPhysicsDebugNode() override;

    void draw() override;

    SGPhysicsWorld* getWorld() const { return m_world; }

private:
    friend class SGPhysicsWorld;

    // Called by the world, when it is destroyed, on the nodes still attached.
    void detachWorld() { m_world = nullptr; }

    SGPhysicsWorld* m_world = nullptr;
    PhysicsDebugGeometry m_geometry;
};

} // namespace engine2d

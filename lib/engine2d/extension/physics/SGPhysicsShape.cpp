/*
 * Wraps one Chipmunk shape, translating its properties between script-side types and Chipmunk's.
 * Most setters go through wakeBody() before they write, so that a sleeping body responds to the
 * change; elasticity is the exception. Types, groups and layers pass through uint32_t in both
 * directions so that negative script values survive the round trip. Destruction takes the shape
 * out of its space, if it is still in one, and then frees it.
 */
#include "extension/physics/SGPhysicsShape.h"

#include "core/log/SGLog.h"

#include <chipmunk/chipmunk_structs.h>

#include <cmath>

namespace engine2d
{

SGPhysicsShape* SGPhysicsShape::create(cpShape* shape)
{
    SGPhysicsShape* wrapper = new SGPhysicsShape(shape);
    wrapper->autorelease();
    return wrapper;
}

SGPhysicsShape::~SGPhysicsShape()
{
    cpSpace* space = cpShapeGetSpace(m_shape);
    if (space != nullptr)
    {
        if (cpSpaceIsLocked(space))
        {
            // The world queues shape removals during a step, so this is never reached; leak
            // rather than let Chipmunk abort.
            SGLogWarning("SGPhysicsShape: destroyed inside a step while in the space");
            return;
        }
        // A shape freed while still listed would leave the space with a dangling pointer.
        cpSpaceRemoveShape(space, m_shape);
    }
    cpShapeFree(m_shape);
}

void SGPhysicsShape::detachBody()
{
    // Chipmunk refuses to re-body a shape in a space; the body has taken it out already.
    if (cpShapeGetSpace(m_shape) == nullptr)
    {
        cpShapeSetBody(m_shape, nullptr);
    }
}

// Does nothing for a shape without a body, as after detachBody(), for a body outside any space, or
// while the space is locked during a step.
void SGPhysicsShape::wakeBody()
{
    cpBody* body = cpShapeGetBody(m_shape);
    if (body != nullptr && cpBodyGetSpace(body) != nullptr && !cpSpaceIsLocked(cpBodyGetSpace(body)))
    {
        cpBodyActivate(body);
    }
}

float SGPhysicsShape::getElasticity() const
{
    return static_cast<float>(cpShapeGetElasticity(m_shape));
}

void SGPhysicsShape::setElasticity(float elasticity)
{
    // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false. Infinity
    // passes this half and is caught by isfinite.
    if (!(elasticity >= 0.0f) || !std::isfinite(elasticity))
    {
        SGLogError("SGPhysicsShape::setElasticity: %g refused, it must be finite and 0 or more", elasticity);
        return;
    }
    // Written directly: the library's setter would wake the body.
    m_shape->e = elasticity;
}

float SGPhysicsShape::getFriction() const
{
    return static_cast<float>(cpShapeGetFriction(m_shape));
}

void SGPhysicsShape::setFriction(float friction)
{
    if (!(friction >= 0.0f) || !std::isfinite(friction))
    {
        SGLogError("SGPhysicsShape::setFriction: %g refused, it must be finite and 0 or more", friction);
        return;
    }
    wakeBody();
    cpShapeSetFriction(m_shape, friction);
}

bool SGPhysicsShape::isSensor() const
{
    return cpShapeGetSensor(m_shape) != 0;
}

void SGPhysicsShape::setIsSensor(bool sensor)
{
    wakeBody();
    cpShapeSetSensor(m_shape, sensor);
}

int32_t SGPhysicsShape::getCollisionType() const
{
    // Undoes the mapping in toChipmunkCollisionType: type -1 is stored as 4294967295 and narrows
    // back to -1 here.
    return static_cast<int32_t>(static_cast<uint32_t>(cpShapeGetCollisionType(m_shape)));
}

void SGPhysicsShape::setCollisionType(int32_t type)
{
    wakeBody();
    cpShapeSetCollisionType(m_shape, toChipmunkCollisionType(type));
}

int32_t SGPhysicsShape::getCollisionGroup() const
{
    return static_cast<int32_t>(static_cast<uint32_t>(cpShapeGetFilter(m_shape).group));
}

// Shapes sharing a nonzero group do not collide with each other; 0 means no group. The filter is
// read, changed and written back so that the layers keep their values.
void SGPhysicsShape::setCollisionGroup(int32_t group)
{
    wakeBody();
    cpShapeFilter filter = cpShapeGetFilter(m_shape);
    filter.group = static_cast<cpGroup>(static_cast<uint32_t>(group));
    cpShapeSetFilter(m_shape, filter);
}

int32_t SGPhysicsShape::getCollisionLayers() const
{
    return static_cast<int32_t>(cpShapeGetFilter(m_shape).categories);
}

// Equal categories and mask make the test symmetric: layers 6 (binary 110) and 3 (011) share a bit
// and can touch, while 4 (100) and 3 cannot. Layers 0 touches nothing. The group is kept.
void SGPhysicsShape::setCollisionLayers(int32_t layers)
{
    wakeBody();
    cpShapeFilter filter = cpShapeGetFilter(m_shape);
    filter.categories = static_cast<cpBitmask>(static_cast<uint32_t>(layers));
    filter.mask = filter.categories;
    cpShapeSetFilter(m_shape, filter);
}

} // namespace engine2d

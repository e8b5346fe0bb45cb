/*
 * Presents a Chipmunk arbiter to a collision listener, with the pair in the listener's order
 * rather than the arbiter's. create() records the arbiter and both bodies and swaps the bodies
 * when the orders differ; the normal and the contact points are corrected for the same flag when
 * read. Access to the arbiter is guarded by isValid(), directly or through hasContact(), so once
 * invalidate() has cleared the pointers the event can still be held but no longer reaches step
 * data.
 */
#include "extension/physics/SGPhysicsCollisionEvent.h"

#include "core/log/SGLog.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/physics_checks.h"

namespace engine2d
{

namespace
{

SGPoint toPoint(cpVect vector)
{
    return SGPoint(static_cast<float>(vector.x), static_cast<float>(vector.y));
}

} // namespace

SGPhysicsCollisionEvent* SGPhysicsCollisionEvent::create(SGPhysicsWorld* world,
                                                         cpArbiter* arbiter, bool swapped)
{
    SGPhysicsCollisionEvent* event = new SGPhysicsCollisionEvent();
    event->autorelease();
    event->m_world = world;
    event->m_arbiter = arbiter;
    event->m_swapped = swapped;
    // Chipmunk fills in the bodies in the arbiter's order, so the exchange below has to come after
    // this call.
    cpArbiterGetBodies(arbiter, &event->m_body1, &event->m_body2);
    if (swapped)
    {
        std::swap(event->m_body1, event->m_body2);
    }
    return event;
}

// Clears the body pointers along with the arbiter, since a listener may retain the event past the
// step, when those bodies could already be freed.
void SGPhysicsCollisionEvent::invalidate()
{
    m_arbiter = nullptr;
    m_world = nullptr;
    m_body1 = nullptr;
    m_body2 = nullptr;
}

// Only the raw Chipmunk body is stored; the world looks up its wrapper on each call, so the answer
// follows the world's current bodies.
SGPhysicsBody* SGPhysicsCollisionEvent::getBody1() const
{
    return m_world != nullptr ? m_world->findBody(m_body1) : nullptr;
}

SGPhysicsBody* SGPhysicsCollisionEvent::getBody2() const
{
    return m_world != nullptr ? m_world->findBody(m_body2) : nullptr;
}

bool SGPhysicsCollisionEvent::isFirstContact() const
{
    return isValid() && cpArbiterIsFirstContact(m_arbiter);
}

float SGPhysicsCollisionEvent::getElasticity() const
{
    return isValid() ? static_cast<float>(cpArbiterGetRestitution(m_arbiter)) : 0.0f;
}

// The value goes to the arbiter, so it affects this contact and leaves the elasticity of the two
// shapes as it was. A NaN or infinite value is dropped silently.
void SGPhysicsCollisionEvent::setElasticity(float elasticity)
{
    if (isValid() && allFinite({elasticity}))
    {
        cpArbiterSetRestitution(m_arbiter, elasticity);
    }
}

float SGPhysicsCollisionEvent::getFriction() const
{
    return isValid() ? static_cast<float>(cpArbiterGetFriction(m_arbiter)) : 0.0f;
}

void SGPhysicsCollisionEvent::setFriction(float friction)
{
    if (isValid() && allFinite({friction}))
    {
        cpArbiterSetFriction(m_arbiter, friction);
    }
}

SGPoint SGPhysicsCollisionEvent::getSurfaceVelocities() const
{
    return isValid() ? toPoint(cpArbiterGetSurfaceVelocity(m_arbiter)) : SGPoint();
}

void SGPhysicsCollisionEvent::setSurfaceVelocities(float x, float y)
{
    if (isValid() && allFinite({x, y}))
    {
        cpArbiterSetSurfaceVelocity(m_arbiter, cpv(x, y));
    }
}

int SGPhysicsCollisionEvent::getCount() const
{
    return isValid() ? cpArbiterGetCount(m_arbiter) : 0;
}

// Validity comes first because the count is read from the arbiter. An invalidated event answers
// false silently, whereas a bad index is logged. With 2 contacts, indexes 0 and 1 pass; with none,
// even 0 is refused.
bool SGPhysicsCollisionEvent::hasContact(int index) const
{
    if (!isValid())
    {
        return false;
    }
    if (index < 0 || index >= cpArbiterGetCount(m_arbiter))
    {
        SGLogError("SGPhysicsCollisionEvent: contact index %d outside 0 to %d", index,
                    cpArbiterGetCount(m_arbiter) - 1);
        return false;
    }
    return true;
}

SGPoint SGPhysicsCollisionEvent::getNormal(int index) const
{
    if (!hasContact(index))
    {
        return SGPoint();
    }
    // The arbiter's normal points from its first shape to its second.
    const cpVect normal = cpArbiterGetNormal(m_arbiter);
    // Negating keeps the direction from body 1 to body 2: an arbiter normal of (1, 0) reads as
    // (-1, 0) when swapped.
    return toPoint(m_swapped ? cpvneg(normal) : normal);
}

SGPoint SGPhysicsCollisionEvent::getPoint(int index) const
{
    if (!hasContact(index))
    {
        return SGPoint();
    }
    // Point A lies on the arbiter's first shape and B on its second, so a swapped event takes B to
    // stay on body 1's surface.
    return toPoint(m_swapped ? cpArbiterGetPointB(m_arbiter, index)
                             : cpArbiterGetPointA(m_arbiter, index));
}

float SGPhysicsCollisionEvent::getDepth(int index) const
{
    return hasContact(index) ? static_cast<float>(cpArbiterGetDepth(m_arbiter, index)) : 0.0f;
}

void* SGPhysicsCollisionEvent::getUserData() const
{
    return isValid() ? cpArbiterGetUserData(m_arbiter) : nullptr;
}

// The pointer is stored on the arbiter, not in this event, so it remains there after invalidate().
// Nothing here frees the data; its owner must keep it alive while it can still be read.
void SGPhysicsCollisionEvent::setUserData(void* data)
{
    if (isValid())
    {
        cpArbiterSetUserData(m_arbiter, data);
    }
}

} // namespace engine2d

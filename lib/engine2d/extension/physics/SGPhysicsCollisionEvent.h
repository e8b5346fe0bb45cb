#pragma once

#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

#include <chipmunk/chipmunk.h>

namespace engine2d
{

class SGPhysicsBody;
class SGPhysicsWorld;

// One phase of a contact between two shapes, handed to a collision listener. The contact
// record belongs to the step: the world invalidates the event when the listener returns,
// after which the getters answer zeros and null and the setters do nothing. Contact indexes
// outside 0 to getCount() - 1 answer zeros too. Chipmunk keeps one normal per contact, so
// every index reads the same normal; a point is the one on the first shape's surface.
class SGPhysicsCollisionEvent : public SGObject
{
public:
    // Autoreleased. Body 1 is the one of the listener's first collision type; swapped tells
    // that the arbiter holds the pair in the other order.
    static SGPhysicsCollisionEvent* create(SGPhysicsWorld* world, cpArbiter* arbiter,
                                           bool swapped);

    SGPhysicsWorld* getWorld() const { return m_world; }
    SGPhysicsBody* getBody1() const;
    SGPhysicsBody* getBody2() const;
    bool isFirstContact() const;
    float getElasticity() const;
    void setElasticity(float elasticity);
    float getFriction() const;
    void setFriction(float friction);
    SGPoint getSurfaceVelocities() const;
    void setSurfaceVelocities(float x, float y);
    int getCount() const;
    SGPoint getNormal(int index) const;
    SGPoint getPoint(int index) const;
    float getDepth(int index) const;
    void* getUserData() const;
    void setUserData(void* data);

    bool isValid() const { return m_arbiter != nullptr; }
    void invalidate();

private:
    SGPhysicsWorld* m_world = nullptr;
    cpArbiter* m_arbiter = nullptr;
    cpBody* m_body1 = nullptr;
    cpBody* m_body2 = nullptr;
    bool m_swapped = false;

    bool hasContact(int index) const;
};

} // namespace engine2d

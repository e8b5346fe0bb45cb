#pragma once

#include "core/base/SGObject.h"

#include <cstdint>

namespace engine2d
{

class SGPhysicsCollisionEvent;
class SGPhysicsWorld;

// What a world calls for each phase of a contact. Begin and pre-solve answer whether the
// contact is processed.
class SGPhysicsCollisionDelegate
{
public:
    virtual ~SGPhysicsCollisionDelegate() = default;
    virtual bool collisionBegin(SGPhysicsCollisionEvent*)
    {
        return true;
    }
    virtual bool collisionPreSolve(SGPhysicsCollisionEvent*)
    {
        return true;
    }
    virtual void collisionPostSolve(SGPhysicsCollisionEvent*)
    {
    }
    virtual void collisionSeparate(SGPhysicsCollisionEvent*)
    {
    }
};

// A script listener for one ordered pair of collision types: calls the script function under
// its handler id with the phase name and the event. Releases the handler id when destroyed.
class SGPhysicsCollisionProxy : public SGPhysicsCollisionDelegate, public SGObject
{
public:
    // Autoreleased.
    static SGPhysicsCollisionProxy* create(SGPhysicsWorld* world, int handler, int32_t typeA,
                                           int32_t typeB);
    ~SGPhysicsCollisionProxy() override;

    SGPhysicsWorld* getWorld() const { return m_world; }
    int getHandler() const { return m_handler; }
    int32_t getTypeA() const { return m_typeA; }
    int32_t getTypeB() const { return m_typeB; }

    bool collisionBegin(SGPhysicsCollisionEvent* event) override;
    bool collisionPreSolve(SGPhysicsCollisionEvent* event) override;
    void collisionPostSolve(SGPhysicsCollisionEvent* event) override;
    void collisionSeparate(SGPhysicsCollisionEvent* event) override;

private:
    SGPhysicsCollisionProxy(SGPhysicsWorld* world, int handler, int32_t typeA, int32_t typeB)
        : m_world(world), m_handler(handler), m_typeA(typeA), m_typeB(typeB)
    {
    }

    int callScript(const char* phase, SGPhysicsCollisionEvent* event);

    SGPhysicsWorld* m_world;
    int m_handler;
    int32_t m_typeA;
    int32_t m_typeB;
};

} // namespace engine2d

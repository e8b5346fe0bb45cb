#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine2d
{

class SGArray;
class SGPointArray;
class SGPhysicsBody;
class SGPhysicsCollisionProxy;
class SGPhysicsDebugNode;
class SGPhysicsShape;
class SGPhysicsVectorArray;

// A scene-graph node that owns one Chipmunk space, steps it every frame while started, holds
// its bodies and dispatches collisions to script listeners. Changes Chipmunk forbids during a
// step (bodies, shapes, listeners) are queued and applied once the step is over.
class SGPhysicsWorld : public SGNode
{
public:
    // Autoreleased; null when the space cannot be made.
    static SGPhysicsWorld* create();
    static SGPhysicsWorld* create(float gravityX, float gravityY);
    ~SGPhysicsWorld() override;

    bool init() override;
    cpSpace* getSpace() const { return m_space; }

    // An autoreleased node drawing this world's shapes and joints; null when it cannot be made.
    SGPhysicsDebugNode* createDebugNode();

    SGPoint getGravity() const;
    void setGravity(float x, float y);
    float getDamping() const;
    void setDamping(float damping);
    float getIdleSpeedThreshold() const;
    void setIdleSpeedThreshold(float speed);

    // Body factories: a mass of 0 or less gives a static body. The body is added to the
    // world and returned autoreleased; null (logged) when its shape cannot be made.
    SGPhysicsBody* createCircleBody(float mass, float radius, float offsetX, float offsetY);
    SGPhysicsBody* createBoxBody(float mass, float width, float height);
    SGPhysicsBody* createPolygonBody(float mass, const SGPhysicsVectorArray* vertices,
                                     float offsetX, float offsetY);
    SGPhysicsBody* createPolygonBody(float mass, const SGPointArray* points, float offsetX,
                                     float offsetY);

    // The bodies in order of addition; the world's own array.
    SGArray* getAllBodies() const { return m_bodies.get(); }
    // Retains the body. Inside a step the body joins after the step.
    void addBody(SGPhysicsBody* body);
    // The first body in order of addition with the tag, or null.
    SGPhysicsBody* getBodyByTag(int32_t tag) const;
    void removeBodyByTag(int32_t tag, bool unbind);
    // A body not in the world is ignored. Its Chipmunk body leaves the space after the next
    // step, or at once outside a step.
    void removeBody(SGPhysicsBody* body, bool unbind);
    void removeAllBodies(bool unbind);

    void start();
    void stop();
    // One step of the given seconds, then the changes queued during it.
    virtual void step(float seconds);
    // Steps by the frame time, but never by less than 1/30 s.
    void update(float seconds) override;
    void onExit() override;

    // Listener changes made inside a step take effect after it.
    void addCollisionScriptListener(int handler, int32_t typeA, int32_t typeB);
    void removeCollisionScriptListener(int32_t typeA, int32_t typeB);
    void removeAllCollisionListeners();
    const std::vector<Retained<SGPhysicsCollisionProxy>>& getCollisionProxies() const
    {
        return m_proxies;
    }

    // The body wrapping a Chipmunk body: the world's own, then those removed during the
    // current step; null when neither has it.
    SGPhysicsBody* findBody(const cpBody* body) const;

    // Used by the bodies: shape changes go to the space at once, or after the step.
    void addShape(SGPhysicsShape* shape);
    void removeShape(SGPhysicsShape* shape);

private:
    friend class SGPhysicsBody;
    friend class SGPhysicsDebugNode;

    struct ListenerChange
    {
        enum class Kind
        {
            kAdd,
            kRemove,
            kRemoveAll
        };
        Kind kind;
        // The listener to add; it releases its handler id if it never gets applied.
        Retained<SGPhysicsCollisionProxy> proxy;
        int32_t typeA;
        int32_t typeB;
    };

    SGPhysicsBody* createBodyForMass(float mass, float moment);
    SGPhysicsBody* finishFactoryBody(SGPhysicsBody* body, SGPhysicsShape* shape);
    void enterSpace(SGPhysicsBody* body);
    void leaveSpace(SGPhysicsBody* body);
    void indexBody(SGPhysicsBody* body);
    void unindexBody(SGPhysicsBody* body, bool unbind);
    void applyQueuedChanges();
    void applyListenerChange(const ListenerChange& change);
    void installPairHandler(int32_t typeA, int32_t typeB);
    static bool dispatchCollision(cpArbiter* arbiter, cpSpace* space, int phase);
    static cpBool collisionBegin(cpArbiter* arbiter, cpSpace* space, cpDataPointer);
    static cpBool collisionPreSolve(cpArbiter* arbiter, cpSpace* space, cpDataPointer);
    static void collisionPostSolve(cpArbiter* arbiter, cpSpace* space, cpDataPointer);
    static void collisionSeparate(cpArbiter* arbiter, cpSpace* space, cpDataPointer);
    bool isLocked() const;

    cpSpace* m_space = nullptr;
    // Every body made for this world, added or not (not retained): they forget the world when
    // it is destroyed.
    std::set<SGPhysicsBody*> m_members;
    // The debug nodes drawing this world (not retained): they stop drawing when it is destroyed.
    std::set<SGPhysicsDebugNode*> m_debugNodes;
    std::map<const cpBody*, Retained<SGPhysicsBody>> m_bodyIndex;
    Retained<SGArray> m_bodies;
    std::vector<Retained<SGPhysicsBody>> m_bodiesToAdd;
    std::vector<Retained<SGPhysicsBody>> m_bodiesToRemove;
    std::vector<Retained<SGPhysicsShape>> m_shapesToAdd;
    std::vector<Retained<SGPhysicsShape>> m_shapesToRemove;
    std::vector<Retained<SGPhysicsCollisionProxy>> m_proxies;
    std::vector<ListenerChange> m_listenerChanges;
    // Chipmunk keeps one handler per unordered pair of types and never drops it: each pair
    // gets one dispatcher, installed once, that serves the proxies of both orders.
    std::set<std::pair<cpCollisionType, cpCollisionType>> m_pairHandlers;
};

} // namespace engine2d

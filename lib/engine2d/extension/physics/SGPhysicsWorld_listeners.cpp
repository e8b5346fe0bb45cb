/*
 * Connects Chipmunk's collision callbacks to script listeners. The add and remove calls each build
 * a ListenerChange, which is applied at once or, while the space is locked, queued for the end of
 * the step. Applying an addition stores the proxy and makes sure its pair of types has a Chipmunk
 * handler. The four static callbacks differ just in the phase they pass to dispatchCollision,
 * which finds the world through the space's user data and calls the proxies whose types match.
 */
#include "extension/physics/SGPhysicsWorld.h"

#include "extension/physics/SGPhysicsCollisionEvent.h"
#include "extension/physics/SGPhysicsCollisionProxy.h"
#include "extension/physics/SGPhysicsShape.h"

#include <algorithm>

namespace engine2d
{

namespace
{

enum Phase
{
    kBegin,
    kPreSolve,
    kPostSolve,
    kSeparate
};

// Sorts the converted types so that both orders share one key: converted values 7 and 3 give (3,
// 7), as do 3 and 7.
std::pair<cpCollisionType, cpCollisionType> unorderedPair(int32_t typeA, int32_t typeB)
{
    const cpCollisionType a = toChipmunkCollisionType(typeA);
    const cpCollisionType b = toChipmunkCollisionType(typeB);
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

void SGPhysicsWorld::addCollisionScriptListener(int handler, int32_t typeA, int32_t typeB)
{
    // The proxy is made before the lock is tested, so the handler id has an owner even while the
    // change waits in the queue.
    ListenerChange change{ListenerChange::Kind::kAdd,
                          Retained<SGPhysicsCollisionProxy>(
                              SGPhysicsCollisionProxy::create(this, handler, typeA, typeB)),
                          typeA, typeB};
    if (isLocked())
    {
        m_listenerChanges.push_back(change);
        return;
    }
    applyListenerChange(change);
}

void SGPhysicsWorld::removeCollisionScriptListener(int32_t typeA, int32_t typeB)
{
    ListenerChange change{ListenerChange::Kind::kRemove, {}, typeA, typeB};
    if (isLocked())
    {
        m_listenerChanges.push_back(change);
        return;
    }
    applyListenerChange(change);
}

void SGPhysicsWorld::removeAllCollisionListeners()
{
    // The two zeros are placeholders; the kRemoveAll case does not read the types.
    ListenerChange change{ListenerChange::Kind::kRemoveAll, {}, 0, 0};
    if (isLocked())
    {
        m_listenerChanges.push_back(change);
        return;
    }
    applyListenerChange(change);
}

void SGPhysicsWorld::applyListenerChange(const ListenerChange& change)
{
    switch (change.kind)
    {
    case ListenerChange::Kind::kRemoveAll:
        // Last to first, as listeners are released in the order opposite to their addition.
        while (!m_proxies.empty())
        {
            m_proxies.pop_back();
        }
        break;
    case ListenerChange::Kind::kRemove:
    case ListenerChange::Kind::kAdd:
        // An addition also starts by removing, so a new listener replaces the one with the same
        // ordered types and moves to the end of the list. Counting down keeps the lower indexes
        // valid after an erase: with two proxies i is 1, then 0.
        for (size_t i = m_proxies.size(); i-- > 0;)
        {
            // The order of the types counts here: removing (2, 1) leaves a listener for (1, 2) in
            // place, although both share one Chipmunk handler.
            if (m_proxies[i]->getTypeA() == change.typeA && m_proxies[i]->getTypeB() == change.typeB)
            {
                m_proxies.erase(m_proxies.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if (change.kind == ListenerChange::Kind::kAdd)
        {
            m_proxies.push_back(change.proxy);
            installPairHandler(change.typeA, change.typeB);
        }
        break;
    }
}

void SGPhysicsWorld::installPairHandler(int32_t typeA, int32_t typeB)
{
    const auto pair = unorderedPair(typeA, typeB);
    // Removing listeners does not clear this set, so a pair that gets a listener again keeps the
    // handler it already has.
    if (!m_pairHandlers.insert(pair).second)
    {
        return;
    }
    cpCollisionHandler* handler = cpSpaceAddCollisionHandler(m_space, pair.first, pair.second);
    handler->beginFunc = collisionBegin;
    handler->preSolveFunc = collisionPreSolve;
    handler->postSolveFunc = collisionPostSolve;
    handler->separateFunc = collisionSeparate;
}

bool SGPhysicsWorld::dispatchCollision(cpArbiter* arbiter, cpSpace* space, int phase)
{
    SGPhysicsWorld* world = static_cast<SGPhysicsWorld*>(cpSpaceGetUserData(space));
    cpShape* first = nullptr;
    cpShape* second = nullptr;
    cpArbiterGetShapes(arbiter, &first, &second);
    const cpCollisionType firstType = cpShapeGetCollisionType(first);
    const cpCollisionType secondType = cpShapeGetCollisionType(second);

    // Stays true when no proxy matches, so a handler whose listeners are all gone lets the
    // collision proceed.
    bool accepted = true;
    // Listener changes are queued during the step, so the list holds still while scripts run.
    for (const Retained<SGPhysicsCollisionProxy>& proxy : world->m_proxies)
    {
        const cpCollisionType a = toChipmunkCollisionType(proxy->getTypeA());
        const cpCollisionType b = toChipmunkCollisionType(proxy->getTypeB());
        bool swapped = false;
        // The shapes may arrive in either order, and the event is told when they are reversed
        // against the listener's types. With two equal types this first test matches, so swapped
        // stays false.
        if (a == firstType && b == secondType)
        {
            swapped = false;
        }
        else if (a == secondType && b == firstType)
        {
            swapped = true;
        }
        else
        {
            continue;
        }
        SGPhysicsCollisionEvent* event = SGPhysicsCollisionEvent::create(world, arbiter, swapped);
        switch (phase)
        {
        case kBegin:
            // The proxy is called before accepted is tested, so later listeners still run after a
            // refusal: answers of true, false, true end as false.
            accepted = proxy->collisionBegin(event) && accepted;
            break;
        case kPreSolve:
            accepted = proxy->collisionPreSolve(event) && accepted;
            break;
        case kPostSolve:
            proxy->collisionPostSolve(event);
            break;
        default:
            proxy->collisionSeparate(event);
            break;
        }
        // The arbiter belongs to the step: a script that keeps the event gets defaults.
        event->invalidate();
    }
    // From begin, false makes Chipmunk ignore the pair until the shapes separate; from pre-solve,
    // for the current step. The other two callbacks drop the result.
    return accepted;
}

cpBool SGPhysicsWorld::collisionBegin(cpArbiter* arbiter, cpSpace* space, cpDataPointer)
{
    return dispatchCollision(arbiter, space, kBegin);
}

cpBool SGPhysicsWorld::collisionPreSolve(cpArbiter* arbiter, cpSpace* space, cpDataPointer)
{
    return dispatchCollision(arbiter, space, kPreSolve);
}

void SGPhysicsWorld::collisionPostSolve(cpArbiter* arbiter, cpSpace* space, cpDataPointer)
{
    dispatchCollision(arbiter, space, kPostSolve);
}

void SGPhysicsWorld::collisionSeparate(cpArbiter* arbiter, cpSpace* space, cpDataPointer)
{
    dispatchCollision(arbiter, space, kSeparate);
}

} // namespace engine2d

/*
 * Keeps the bodies in three places at once: the Chipmunk space, m_bodyIndex for lookup by Chipmunk
 * body, and m_bodies for the order of addition. Adding runs from addBody through indexBody to
 * enterSpace, removing from removeBody through unindexBody to leaveSpace. While the space is
 * locked, changes to it wait in queues that step empties with applyQueuedChanges after
 * cpSpaceStep. The accessors use m_space without a test, so init has to succeed first, as create
 * ensures. The body factories end on the same path: moment, body, shape, then addBody.
 */
#include "extension/physics/SGPhysicsWorld.h"

#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "extension/physics/SGPhysicsBody.h"
#include "extension/physics/SGPhysicsCollisionProxy.h"
#include "extension/physics/SGPhysicsDebugNode.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVectorArray.h"
#include "extension/physics/physics_checks.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine2d
{

namespace
{

// At 60 frames a second a frame of 1/60 s is stepped as 1/30 s, so the simulation runs at twice
// real time; a longer frame of 1/20 s passes unchanged.
constexpr float kMinimumStepSeconds = 1.0f / 30.0f;
constexpr SGElementClass kBodyClass = elementClassOf<SGPhysicsBody>("SGPhysicsBody");
// Each body in the array is also in the space, which these functions keep in step.
constexpr SGContainerOwner kBodiesOwner{"SGPhysicsWorld", "addBody or removeBody"};

// Drops each entry that holds the object and does nothing when there is none. The object may be
// destroyed here if the list held its last reference.
template <typename T> void eraseHeld(std::vector<Retained<T>>& held, const T* object)
{
    held.erase(std::remove_if(held.begin(), held.end(),
                              [object](const Retained<T>& each) { return each.get() == object; }),
               held.end());
}

} // namespace

SGPhysicsWorld* SGPhysicsWorld::create()
{
    return create(0.0f, 0.0f);
}

SGPhysicsWorld* SGPhysicsWorld::create(float gravityX, float gravityY)
{
    SGPhysicsWorld* world = new SGPhysicsWorld();
    // The world is not in the autorelease pool yet, so a failed init is undone with a plain
    // delete.
    if (!world->init())
    {
        delete world;
        return nullptr;
    }
    world->setGravity(gravityX, gravityY);
    world->autorelease();
    return world;
}

bool SGPhysicsWorld::init()
{
    if (!SGNode::init())
    {
        return false;
    }
    m_space = cpSpaceNew();
    if (m_space == nullptr)
    {
        SGLogError("SGPhysicsWorld: cannot make a space");
        return false;
    }
    // The collision callbacks receive the space, not the world; dispatchCollision gets back to the
    // world through this pointer.
    cpSpaceSetUserData(m_space, this);
    m_bodies.reset(SGArray::create());
    m_bodies->setElementClass(&kBodyClass);
    m_bodies->setOwner(&kBodiesOwner);
    return true;
}

SGPhysicsWorld::~SGPhysicsWorld()
{
    for (SGPhysicsDebugNode* node : m_debugNodes)
    {
        node->detachWorld();
    }
    if (m_space == nullptr)
    {
        return;
    }
    m_listenerChanges.clear();
    removeAllCollisionListeners();
    removeAllBodies(true);
    m_shapesToAdd.clear();
    m_shapesToRemove.clear();
    // Bodies that scripts still hold outlive the space: each leaves it and forgets the world.
    for (SGPhysicsBody* member : m_members)
    {
        // m_members also lists bodies that were not added; leaveSpace tests what is really in the
        // space and does nothing for those.
        leaveSpace(member);
        member->leaveWorld();
    }
    m_members.clear();
    m_bodiesToRemove.clear();
    // Freed last, because the removals above still read and change the space.
    cpSpaceFree(m_space);
}

SGPhysicsDebugNode* SGPhysicsWorld::createDebugNode()
{
    return SGPhysicsDebugNode::create(this);
}

SGPoint SGPhysicsWorld::getGravity() const
{
    const cpVect gravity = cpSpaceGetGravity(m_space);
    return SGPoint(static_cast<float>(gravity.x), static_cast<float>(gravity.y));
}

void SGPhysicsWorld::setGravity(float x, float y)
{
    if (!allFinite({x, y}))
    {
        SGLogError("SGPhysicsWorld::setGravity: (%g, %g) refused, not finite", x, y);
        return;
    }
    cpSpaceSetGravity(m_space, cpv(x, y));
}

float SGPhysicsWorld::getDamping() const
{
    return static_cast<float>(cpSpaceGetDamping(m_space));
}

void SGPhysicsWorld::setDamping(float damping)
{
    // The negated comparison also refuses NaN, which fails any ordering test; isfinite then
    // catches infinity.
    if (!(damping >= 0.0f) || !std::isfinite(damping))
    {
        SGLogError("SGPhysicsWorld::setDamping: %g refused, it must be 0 or more", damping);
        return;
    }
    cpSpaceSetDamping(m_space, damping);
}

float SGPhysicsWorld::getIdleSpeedThreshold() const
{
    return static_cast<float>(cpSpaceGetIdleSpeedThreshold(m_space));
}

void SGPhysicsWorld::setIdleSpeedThreshold(float speed)
{
    cpSpaceSetIdleSpeedThreshold(m_space, speed);
}

SGPhysicsBody* SGPhysicsWorld::createBodyForMass(float mass, float moment)
{
    if (mass <= 0.0f)
    {
        return SGPhysicsBody::createStaticBody(this);
    }
    return SGPhysicsBody::create(this, mass, moment);
}

SGPhysicsBody* SGPhysicsWorld::finishFactoryBody(SGPhysicsBody* body, SGPhysicsShape* shape)
{
    // A body without its shape is not added, so a failed factory call leaves m_bodies and the
    // index unchanged.
    if (body == nullptr || shape == nullptr)
    {
        return nullptr;
    }
    addBody(body);
    return body;
}

SGPhysicsBody* SGPhysicsWorld::createCircleBody(float mass, float radius, float offsetX,
                                                float offsetY)
{
    // The inner radius of 0 makes it a solid disc, and the offset adds mass times its squared
    // length: mass 2, radius 3 and offset (1, 0) give 2 * (9 / 2 + 1) = 11.
    const cpFloat moment = cpMomentForCircle(mass, 0.0, radius, cpv(offsetX, offsetY));
    SGPhysicsBody* body = createBodyForMass(mass, static_cast<float>(moment));
    return finishFactoryBody(body, body ? body->addCircleShape(radius, offsetX, offsetY) : nullptr);
}

SGPhysicsBody* SGPhysicsWorld::createBoxBody(float mass, float width, float height)
{
    // Mass times (width² + height²) / 12: a mass of 6 on a 2 by 4 box gives 6 * 20 / 12 = 10.
    const cpFloat moment = cpMomentForBox(mass, width, height);
    SGPhysicsBody* body = createBodyForMass(mass, static_cast<float>(moment));
    return finishFactoryBody(body, body ? body->addBoxShape(width, height) : nullptr);
}

SGPhysicsBody* SGPhysicsWorld::createPolygonBody(float mass, const SGPhysicsVectorArray* vertices,
                                                 float offsetX, float offsetY)
{
    if (vertices == nullptr || vertices->getCount() < 3)
    {
        SGLogError("SGPhysicsWorld::createPolygonBody: a polygon needs 3 vertices or more, got %d",
                    vertices != nullptr ? vertices->getCount() : 0);
        return nullptr;
    }
    // The shape below gets the same offset, so the moment fits the polygon's real place on the
    // body. The last argument, 0, is the corner radius.
    const cpFloat moment = cpMomentForPoly(mass, vertices->getCount(), vertices->getVertices(),
                                           cpv(offsetX, offsetY), 0.0);
    SGPhysicsBody* body = createBodyForMass(mass, static_cast<float>(moment));
    return finishFactoryBody(body,
                             body ? body->addPolygonShape(vertices, offsetX, offsetY) : nullptr);
}

SGPhysicsBody* SGPhysicsWorld::createPolygonBody(float mass, const SGPointArray* points,
                                                 float offsetX, float offsetY)
{
    // Null points give an empty array, which the other overload refuses and logs with a count of
    // 0.
    return createPolygonBody(mass, SGPhysicsVectorArray::create(points), offsetX, offsetY);
}

bool SGPhysicsWorld::isLocked() const
{
    return cpSpaceIsLocked(m_space) != 0;
}

void SGPhysicsWorld::addBody(SGPhysicsBody* body)
{
    if (body == nullptr)
    {
        return;
    }
    if (body->m_world != this)
    {
        SGLogError("SGPhysicsWorld: body tag %d belongs to another world", body->getTag());
        return;
    }
    // A body added earlier in the same step is not in the index yet, so the queue has to be
    // searched for duplicates as well.
    const bool queued = std::any_of(m_bodiesToAdd.begin(), m_bodiesToAdd.end(),
                                    [body](const Retained<SGPhysicsBody>& b)
                                    { return b.get() == body; });
    if (queued || m_bodyIndex.count(body->getBody()) != 0)
    {
        SGLogError("SGPhysicsWorld: body tag %d is already in the world", body->getTag());
        return;
    }
    // The queue retains the body until applyQueuedChanges calls addBody again, which repeats the
    // checks above with the space unlocked.
    if (isLocked())
    {
        m_bodiesToAdd.emplace_back(body);
        return;
    }
    // A body removed in this step and added again is simply kept.
    eraseHeld(m_bodiesToRemove, body);
    // A body removed and added again within one step is still in the space at this point;
    // enterSpace adds just the parts that are missing.
    indexBody(body);
}

void SGPhysicsWorld::indexBody(SGPhysicsBody* body)
{
    enterSpace(body);
    m_bodyIndex.emplace(body->getBody(), Retained<SGPhysicsBody>(body));
    m_bodies->addObject(body);
}

void SGPhysicsWorld::enterSpace(SGPhysicsBody* body)
{
    cpBody* chipmunkBody = body->getBody();
    // Chipmunk wants a body in the space before its shapes; the space's own static body
    // is there from the start.
    if (cpBodyGetSpace(chipmunkBody) == nullptr)
    {
        cpSpaceAddBody(m_space, chipmunkBody);
    }
    for (const Retained<SGPhysicsShape>& shape : body->getShapes())
    {
        if (cpShapeGetSpace(shape->getShape()) == nullptr)
        {
            cpSpaceAddShape(m_space, shape->getShape());
        }
    }
}

// Takes the shapes out before their body, the reverse of enterSpace. Each part is tested against
// this space first, so a second call for the same body changes nothing.
void SGPhysicsWorld::leaveSpace(SGPhysicsBody* body)
{
    for (const Retained<SGPhysicsShape>& shape : body->getShapes())
    {
        if (cpShapeGetSpace(shape->getShape()) == m_space)
        {
            cpSpaceRemoveShape(m_space, shape->getShape());
        }
    }
    cpBody* chipmunkBody = body->getBody();
    // The static body that comes with the space is part of it and cannot be removed, so only its
    // shapes go.
    if (cpBodyGetSpace(chipmunkBody) == m_space && chipmunkBody != cpSpaceGetStaticBody(m_space))
    {
        cpSpaceRemoveBody(m_space, chipmunkBody);
    }
}

SGPhysicsBody* SGPhysicsWorld::getBodyByTag(int32_t tag) const
{
    for (unsigned int i = 0; i < m_bodies->count(); ++i)
    {
        SGPhysicsBody* body = static_cast<SGPhysicsBody*>(m_bodies->objectAtIndex(i));
        if (body->getTag() == tag)
        {
            return body;
        }
    }
    return nullptr;
}

void SGPhysicsWorld::removeBodyByTag(int32_t tag, bool unbind)
{
    removeBody(getBodyByTag(tag), unbind);
}

void SGPhysicsWorld::removeBody(SGPhysicsBody* body, bool unbind)
{
    if (body == nullptr)
    {
        return;
    }
    const auto found = m_bodyIndex.find(body->getBody());
    // The key is the Chipmunk body, so the entry must also hold this very wrapper and not another
    // one around the same Chipmunk body.
    if (found == m_bodyIndex.end() || found->second.get() != body)
    {
        // A body queued for addition in this step leaves the queue instead.
        eraseHeld(m_bodiesToAdd, body);
        return;
    }
    unindexBody(body, unbind);
    // Erased after unindexBody, so the entry's reference keeps the body alive until that method
    // has taken its own.
    m_bodyIndex.erase(found);
}

void SGPhysicsWorld::unindexBody(SGPhysicsBody* body, bool unbind)
{
    Retained<SGPhysicsBody> keep(body);
    // Listed before leaveSpace, because taking out a touching shape makes Chipmunk call the
    // separate handler, and findBody must still know the body then. Inside a step the entry stays
    // until applyQueuedChanges takes the body out of the space.
    m_bodiesToRemove.push_back(keep);
    m_bodies->removeObject(body);
    if (unbind)
    {
        body->unbind();
    }
    if (!isLocked())
    {
        leaveSpace(body);
        m_bodiesToRemove.pop_back();
    }
}

void SGPhysicsWorld::removeAllBodies(bool unbind)
{
    m_bodiesToAdd.clear();
    std::map<const cpBody*, Retained<SGPhysicsBody>> index;
    // Works on a swapped-out copy: whatever unbind sets off finds an empty index and cannot
    // disturb the loop.
    index.swap(m_bodyIndex);
    for (const auto& entry : index)
    {
        unindexBody(entry.second.get(), unbind);
    }
}

void SGPhysicsWorld::addShape(SGPhysicsShape* shape)
{
    if (isLocked())
    {
        m_shapesToAdd.emplace_back(shape);
        return;
    }
    cpShape* chipmunkShape = shape->getShape();
    cpBody* body = cpShapeGetBody(chipmunkShape);
    // A shape whose body is still outside the space is skipped, since enterSpace brings it in with
    // the body. One already in the space is skipped too, as happens when enterSpace added it just
    // before the queued shapes are applied.
    if (body != nullptr && cpBodyGetSpace(body) == m_space &&
        cpShapeGetSpace(chipmunkShape) == nullptr)
    {
        cpSpaceAddShape(m_space, chipmunkShape);
    }
}

void SGPhysicsWorld::removeShape(SGPhysicsShape* shape)
{
    if (isLocked())
    {
        m_shapesToRemove.emplace_back(shape);
        return;
    }
    // Queued removals are applied before queued additions, so a shape added and removed within one
    // step is dropped from the waiting additions here.
    eraseHeld(m_shapesToAdd, shape);
    if (cpShapeGetSpace(shape->getShape()) == m_space)
    {
        cpSpaceRemoveShape(m_space, shape->getShape());
    }
}

SGPhysicsBody* SGPhysicsWorld::findBody(const cpBody* body) const
{
    const auto found = m_bodyIndex.find(body);
    if (found != m_bodyIndex.end())
    {
        return found->second.get();
    }
    for (const Retained<SGPhysicsBody>& removed : m_bodiesToRemove)
    {
        if (removed->getBody() == body)
        {
            return removed.get();
        }
    }
    return nullptr;
}

void SGPhysicsWorld::start()
{
    scheduleUpdateWithPriority(INT_MIN);
}

void SGPhysicsWorld::stop()
{
    unscheduleUpdate();
}

void SGPhysicsWorld::onExit()
{
    SGNode::onExit();
    // Nothing here resumes stepping when the node enters a scene again; start has to be called
    // once more.
    stop();
}

void SGPhysicsWorld::update(float seconds)
{
    // Never less than 1/30 s: game tuning expects the faster pace at higher frame rates.
    step(std::max(seconds, kMinimumStepSeconds));
}

void SGPhysicsWorld::step(float seconds)
{
    // Collision listeners run while the space is locked, and a script could call step from one of
    // them.
    if (isLocked())
    {
        SGLogError("SGPhysicsWorld: step refused inside a step");
        return;
    }
    // A NaN frame time gets through update, because std::max returns its first argument when the
    // comparison fails; it is stopped here.
    if (!allFinite({seconds}))
    {
        SGLogError("SGPhysicsWorld: step of %g seconds refused", seconds);
        return;
    }
    // A script may release the last other reference to the world during the step, yet the space
    // and the queues are still needed below.
    Retained<SGPhysicsWorld> keepAlive(this);
    cpSpaceStep(m_space, seconds);
    // Runs after cpSpaceStep, so the bodies update from the new state. Those queued during the
    // step are not in the index yet and miss this round.
    for (const auto& entry : m_bodyIndex)
    {
        entry.second->update(seconds);
    }
    applyQueuedChanges();
}

// Applies the queues in a fixed order: shapes out, bodies in, bodies out, shapes in, then
// listeners. Each queue is swapped into a local list first, so a change queued meanwhile lands in
// the member and does not disturb the loop.
void SGPhysicsWorld::applyQueuedChanges()
{
    std::vector<Retained<SGPhysicsShape>> shapes;
    shapes.swap(m_shapesToRemove);
    for (const Retained<SGPhysicsShape>& shape : shapes)
    {
        removeShape(shape.get());
    }
    std::vector<Retained<SGPhysicsBody>> bodies;
    // Additions go before removals because addBody takes a re-added body off m_bodiesToRemove; the
    // other way round it would be taken out of the space first.
    bodies.swap(m_bodiesToAdd);
    for (const Retained<SGPhysicsBody>& body : bodies)
    {
        addBody(body.get());
    }
    // Emptied before it is reused, or the swap would hand the bodies just added to
    // m_bodiesToRemove.
    bodies.clear();
    bodies.swap(m_bodiesToRemove);
    for (const Retained<SGPhysicsBody>& body : bodies)
    {
        leaveSpace(body.get());
    }
    shapes.clear();
    // Shapes come after the bodies, since addShape ignores a shape whose body is not in the space.
    shapes.swap(m_shapesToAdd);
    for (const Retained<SGPhysicsShape>& shape : shapes)
    {
        addShape(shape.get());
    }
    std::vector<ListenerChange> changes;
    changes.swap(m_listenerChanges);
    // Replayed in the order of the calls, so the last change made for a pair of types decides.
    for (const ListenerChange& change : changes)
    {
        applyListenerChange(change);
    }
}

} // namespace engine2d

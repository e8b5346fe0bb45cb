/*
 * Wraps a Chipmunk body as an engine object that carries shapes and can drive a bound node.
 * Setters for position, velocity and force refuse values that are not finite before writing to
 * Chipmunk; update copies position and rotation back to the node and then settles a difference
 * between the requested and the actual sleep state. Angles and angular velocities change sign
 * between the two sides. The object enters itself in its world's member set when built and leaves
 * it when destroyed, unless leaveWorld has cut that tie first. m_ownsBody tells a body of its own
 * from the space's static body, which is merely borrowed.
 */
#include "extension/physics/SGPhysicsBody.h"

#include "core/node/SGNode.h"
#include "core/log/SGLog.h"
#include "extension/physics/SGPhysicsShape.h"
#include "extension/physics/SGPhysicsVector.h"
#include "extension/physics/SGPhysicsWorld.h"
#include "extension/physics/physics_checks.h"
#include "extension/physics/physics_units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine2d
{

namespace
{

// NaN fails the comparison and infinity fails isfinite, so neither reaches Chipmunk as a mass or
// moment.
bool isPositiveFinite(float value)
{
    return value > 0.0f && std::isfinite(value);
}

// Starting value of largestOnShapes, and therefore what getElasticity and getFriction return for a
// body without shapes.
constexpr float kNoShapeValue = -99999.0f;

} // namespace

SGPhysicsBody::SGPhysicsBody(SGPhysicsWorld* world, cpBody* body, bool ownsBody)
    : m_world(world), m_body(body), m_ownsBody(ownsBody),
      m_velocityLimit(std::numeric_limits<float>::infinity()),
      m_angleVelocityLimit(std::numeric_limits<float>::infinity())
{
    // A borrowed static body can have several wrappers, so its user data is not claimed. On an
    // owned body updateVelocity relies on this pointer.
    if (m_ownsBody)
    {
        cpBodySetUserData(m_body, this);
    }
    m_world->m_members.insert(this);
}

// Afterwards m_world is null, so the destructor and removeSelf no longer touch the world.
void SGPhysicsBody::leaveWorld()
{
    m_world = nullptr;
    if (!m_ownsBody)
    {
        // The space frees its own static body: keep the shapes on a static body of our own.
        m_body = cpBodyNewStatic();
        m_ownsBody = true;
        cpBodySetUserData(m_body, this);
        for (const Retained<SGPhysicsShape>& shape : m_shapes)
        {
            // Left on the old body, the shapes would point to freed memory once the space goes.
            // Chipmunk asserts that a shape is not active in a space when its body changes, so the
            // shapes must have been taken out before.
            cpShapeSetBody(shape->getShape(), m_body);
        }
    }
}

SGPhysicsBody* SGPhysicsBody::create(SGPhysicsWorld* world, float mass, float moment)
{
    if (world == nullptr)
    {
        SGLogError("SGPhysicsBody::create: no world");
        return nullptr;
    }
    if (!isPositiveFinite(mass) || !isPositiveFinite(moment))
    {
        SGLogError("SGPhysicsBody::create: mass %g and moment %g must be positive and finite",
                    mass, moment);
        return nullptr;
    }
    // The new object is autoreleased, so a caller that wants to keep it must retain it.
    SGPhysicsBody* body = new SGPhysicsBody(world, cpBodyNew(mass, moment), true);
    body->autorelease();
    return body;
}

SGPhysicsBody* SGPhysicsBody::createStaticBody(SGPhysicsWorld* world)
{
    if (world == nullptr)
    {
        SGLogError("SGPhysicsBody::createStaticBody: no world");
        return nullptr;
    }
    SGPhysicsBody* body = new SGPhysicsBody(world, cpBodyNewStatic(), true);
    body->autorelease();
    return body;
}

SGPhysicsBody* SGPhysicsBody::defaultStaticBody(SGPhysicsWorld* world)
{
    if (world == nullptr)
    {
        SGLogError("SGPhysicsBody::defaultStaticBody: no world");
        return nullptr;
    }
    // Each call makes a new wrapper around the same Chipmunk body, so what one wrapper writes to
    // that body shows through the others, while shapes, limits and the bound node are kept per
    // wrapper.
    SGPhysicsBody* body =
        new SGPhysicsBody(world, cpSpaceGetStaticBody(world->getSpace()), false);
    body->autorelease();
    return body;
}

SGPhysicsBody::~SGPhysicsBody()
{
    // Runs while the Chipmunk body still exists, because the shapes and the world have to let go
    // of it before it is freed.
    removeSelf(true);
    if (m_world != nullptr)
    {
        m_world->m_members.erase(this);
    }
    // A shape held elsewhere can outlive this object, so it is told to detach before the body is
    // freed.
    for (const Retained<SGPhysicsShape>& shape : m_shapes)
    {
        shape->detachBody();
    }
    m_shapes.clear();
    // A borrowed static body is left for its space to free.
    if (m_ownsBody)
    {
        cpSpace* space = cpBodyGetSpace(m_body);
        if (space != nullptr)
        {
            // The world has forgotten the body but the space still holds it: a body cannot
            // outlive its place in a world, so this only happens when Chipmunk would abort.
            SGLogWarning("SGPhysicsBody tag %d: destroyed while still in a space", m_tag);
            return;
        }
        cpBodyFree(m_body);
    }
}

bool SGPhysicsBody::isStatic() const
{
    return cpBodyGetType(m_body) == CP_BODY_TYPE_STATIC;
}

void SGPhysicsBody::setName(const char* name)
{
    // A null name is stored as an empty one.
    m_name = name != nullptr ? name : "";
}

bool SGPhysicsBody::isSleeping() const
{
    return cpBodyIsSleeping(m_body) != 0;
}

// Leaves m_sleepRequested as it is. A body that was asked to sleep and is woken by a setter is
// therefore put back to sleep by its next update, if a node is bound. While the space is locked,
// as it is during a step, nothing happens here.
void SGPhysicsBody::wake()
{
    cpSpace* space = cpBodyGetSpace(m_body);
    if (space == nullptr || !cpSpaceIsLocked(space))
    {
        cpBodyActivate(m_body);
    }
}

void SGPhysicsBody::activate()
{
    // Without this, the next update would see the old request and send the body to sleep again.
    m_sleepRequested = false;
    wake();
}

void SGPhysicsBody::sleep()
{
    // Recorded before the checks, so a request made outside a space or while the space is locked
    // is retried by a later update.
    m_sleepRequested = true;
    cpSpace* space = cpBodyGetSpace(m_body);
    if (space == nullptr || cpSpaceIsLocked(space))
    {
        return;
    }
    // Chipmunk aborts when asked to put a body to sleep that is not dynamic, so this check has to
    // come before cpBodySleep.
    if (cpBodyGetType(m_body) != CP_BODY_TYPE_DYNAMIC)
    {
        SGLogError("SGPhysicsBody tag %d: sleep refused, the body is not dynamic", m_tag);
        return;
    }
    if (std::isinf(cpSpaceGetSleepTimeThreshold(space)))
    {
        SGLogError("SGPhysicsBody tag %d: sleep refused, sleeping is off in the space", m_tag);
        return;
    }
    cpBodySleep(m_body);
}

float SGPhysicsBody::getMass() const
{
    return static_cast<float>(cpBodyGetMass(m_body));
}

// A NaN in one body would spread through contacts and joints to others. The whole call is refused
// if one value is bad, so the old state stays untouched.
bool SGPhysicsBody::acceptsFinite(const char* operation, std::initializer_list<float> values) const
{
    if (!allFinite(values))
    {
        SGLogError("SGPhysicsBody tag %d: %s refused, a value is not a finite number", m_tag,
                    operation);
        return false;
    }
    return true;
}

bool SGPhysicsBody::canChangeDynamics(const char* operation) const
{
    // Chipmunk aborts when the mass of a body that is not dynamic is set, so setMass asks here
    // first.
    if (cpBodyGetType(m_body) != CP_BODY_TYPE_DYNAMIC)
    {
        SGLogError("SGPhysicsBody tag %d: %s refused on a static body", m_tag, operation);
        return false;
    }
    return true;
}

void SGPhysicsBody::setMass(float mass)
{
    if (!canChangeDynamics("setMass"))
    {
        return;
    }
    if (!isPositiveFinite(mass))
    {
        SGLogError("SGPhysicsBody tag %d: setMass %g refused, it must be positive and finite",
                    m_tag, mass);
        return;
    }
    cpBodySetMass(m_body, mass);
}

float SGPhysicsBody::getInertia() const
{
    return static_cast<float>(cpBodyGetMoment(m_body));
}

void SGPhysicsBody::setInertia(float moment)
{
    if (!canChangeDynamics("setInertia"))
    {
        return;
    }
    if (!isPositiveFinite(moment))
    {
        SGLogError("SGPhysicsBody tag %d: setInertia %g refused, it must be positive and finite",
                    m_tag, moment);
        return;
    }
    cpBodySetMoment(m_body, moment);
}

SGPoint SGPhysicsBody::getVelocity() const
{
    const cpVect velocity = cpBodyGetVelocity(m_body);
    return SGPoint(static_cast<float>(velocity.x), static_cast<float>(velocity.y));
}

void SGPhysicsBody::setVelocity(float x, float y)
{
    if (!acceptsFinite("setVelocity", {x, y}))
    {
        return;
    }
    wake();
    cpBodySetVelocity(m_body, cpv(x, y));
}

void SGPhysicsBody::setVelocity(const SGPhysicsVector* velocity)
{
    // A null vector leaves the velocity as it was, without a log line.
    if (velocity != nullptr)
    {
        setVelocity(velocity->getX(), velocity->getY());
    }
}

// Chipmunk calls this for the body in each step in place of its default integration, which
// therefore runs first; the limits then apply to the result. With a limit of 25, a velocity of
// (30, 40), length 50, becomes (15, 20): the direction stays. An angular limit of 2 turns -3 into
// -2.
void SGPhysicsBody::updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt)
{
    cpBodyUpdateVelocity(body, gravity, damping, dt);
    const SGPhysicsBody* self = static_cast<const SGPhysicsBody*>(cpBodyGetUserData(body));
    cpBodySetVelocity(body, cpvclamp(cpBodyGetVelocity(body), self->m_velocityLimit));
    const cpFloat limit = self->m_angleVelocityLimit;
    cpBodySetAngularVelocity(body, cpfclamp(cpBodyGetAngularVelocity(body), -limit, limit));
}

void SGPhysicsBody::setVelocityLimit(float limit)
{
    // Infinity passes, as it means no limit and is the starting value.
    if (std::isnan(limit))
    {
        SGLogError("SGPhysicsBody tag %d: setVelocityLimit refused, the limit is not a number", m_tag);
        return;
    }
    wake();
    m_velocityLimit = limit;
    // The callback reads its limits through the body's user data, which a borrowed static body
    // does not have pointing here.
    if (m_ownsBody)
    {
        cpBodySetVelocityUpdateFunc(m_body, updateVelocity);
    }
}

float SGPhysicsBody::getAngleVelocity() const
{
    // The sign is flipped in both directions, so setAngleVelocity(2) stores -2 in Chipmunk and
    // this returns 2 again.
    return -static_cast<float>(cpBodyGetAngularVelocity(m_body));
}

void SGPhysicsBody::setAngleVelocity(float radiansPerSecond)
{
    if (!acceptsFinite("setAngleVelocity", {radiansPerSecond}))
    {
        return;
    }
    wake();
    cpBodySetAngularVelocity(m_body, -radiansPerSecond);
}

void SGPhysicsBody::setAngleVelocityLimit(float limit)
{
    if (std::isnan(limit))
    {
        SGLogError("SGPhysicsBody tag %d: setAngleVelocityLimit refused, the limit is not a number", m_tag);
        return;
    }
    wake();
    m_angleVelocityLimit = limit;
    // Both limits share one callback, so setting one keeps the other in force.
    if (m_ownsBody)
    {
        cpBodySetVelocityUpdateFunc(m_body, updateVelocity);
    }
}

SGPoint SGPhysicsBody::getForce() const
{
    const cpVect force = cpBodyGetForce(m_body);
    return SGPoint(static_cast<float>(force.x), static_cast<float>(force.y));
}

void SGPhysicsBody::setForce(float x, float y)
{
    if (!acceptsFinite("setForce", {x, y}))
    {
        return;
    }
    wake();
    cpBodySetForce(m_body, cpv(x, y));
}

void SGPhysicsBody::setForce(const SGPhysicsVector* force)
{
    if (force != nullptr)
    {
        setForce(force->getX(), force->getY());
    }
}

float SGPhysicsBody::getTorque() const
{
    return static_cast<float>(cpBodyGetTorque(m_body));
}

void SGPhysicsBody::setTorque(float torque)
{
    if (!acceptsFinite("setTorque", {torque}))
    {
        return;
    }
    wake();
    cpBodySetTorque(m_body, torque);
}

// Clears force and torque but leaves the velocities, so a moving body keeps moving.
void SGPhysicsBody::resetForces()
{
    wake();
    cpBodySetForce(m_body, cpvzero);
    cpBodySetTorque(m_body, 0.0);
}

void SGPhysicsBody::applyForce(float x, float y, float offsetX, float offsetY)
{
    if (!acceptsFinite("applyForce", {x, y, offsetX, offsetY}))
    {
        return;
    }
    // The offset is added in world axes and does not turn with the body: at position (100, 50) an
    // offset of (0, 10) acts at (100, 60). An offset out of line with the force also turns the
    // body.
    const cpVect point = cpvadd(cpBodyGetPosition(m_body), cpv(offsetX, offsetY));
    cpBodyApplyForceAtWorldPoint(m_body, cpv(x, y), point);
}

void SGPhysicsBody::applyImpulse(float x, float y, float offsetX, float offsetY)
{
    if (!acceptsFinite("applyImpulse", {x, y, offsetX, offsetY}))
    {
        return;
    }
    // The point is found as in applyForce, but an impulse changes the velocity at once instead of
    // acting over the next step.
    const cpVect point = cpvadd(cpBodyGetPosition(m_body), cpv(offsetX, offsetY));
    cpBodyApplyImpulseAtWorldPoint(m_body, cpv(x, y), point);
}

SGPoint SGPhysicsBody::getPosition() const
{
    const cpVect position = cpBodyGetPosition(m_body);
    return SGPoint(static_cast<float>(position.x), static_cast<float>(position.y));
}

void SGPhysicsBody::setPosition(float x, float y)
{
    if (!acceptsFinite("setPosition", {x, y}))
    {
        return;
    }
    cpBodySetPosition(m_body, cpv(x, y));
    cpSpace* space = cpBodyGetSpace(m_body);
    // Collision queries would otherwise still find the shapes at the old place. Chipmunk aborts on
    // reindexing in a locked space, so the call is left out there.
    if (space != nullptr && !cpSpaceIsLocked(space))
    {
        cpSpaceReindexShapesForBody(space, m_body);
    }
    if (m_node)
    {
        // Moves the node at once, so it does not lag until the next update.
        m_node->setPosition(x, y);
    }
}

float SGPhysicsBody::getAngle() const
{
    return -static_cast<float>(cpBodyGetAngle(m_body));
}

void SGPhysicsBody::setAngle(float radians)
{
    if (!acceptsFinite("setAngle", {radians}))
    {
        return;
    }
    cpBodySetAngle(m_body, -radians);
    if (m_node)
    {
        // The node takes degrees with the caller's sign: a quarter turn of pi/2 is stored as -pi/2
        // in Chipmunk and shown as 90 on the node.
        m_node->setRotation(radians * kPhysicsDegreesPerRadian);
    }
}

float SGPhysicsBody::getRotation() const
{
    return static_cast<float>(cpBodyGetAngle(m_body)) * -kPhysicsDegreesPerRadian;
}

void SGPhysicsBody::setRotation(float degrees)
{
    if (!acceptsFinite("setRotation", {degrees}))
    {
        return;
    }
    cpBodySetAngle(m_body, -(degrees * kPhysicsRadiansPerDegree));
    if (m_node)
    {
        // The node gets the caller's degrees directly, free of the rounding of a trip through
        // radians.
        m_node->setRotation(degrees);
    }
}

// Measures between the two body positions, not between the surfaces of their shapes; a null body
// gives 0.
float SGPhysicsBody::dist(const SGPhysicsBody* other) const
{
    if (other == nullptr)
    {
        return 0.0f;
    }
    return static_cast<float>(cpvdist(cpBodyGetPosition(m_body), cpBodyGetPosition(other->m_body)));
}

// Reaches the shapes attached at the time of the call; the value itself is not stored on the body.
template <typename Value>
void SGPhysicsBody::setOnShapes(void (SGPhysicsShape::*setter)(Value), Value value)
{
    for (const Retained<SGPhysicsShape>& shape : m_shapes)
    {
        (shape.get()->*setter)(value);
    }
}

// Shapes may differ, so the largest value stands for the body: 0.2 and 0.8 give 0.8.
float SGPhysicsBody::largestOnShapes(float (SGPhysicsShape::*getter)() const) const
{
    float largest = kNoShapeValue;
    for (const Retained<SGPhysicsShape>& shape : m_shapes)
    {
        largest = std::max(largest, (shape.get()->*getter)());
    }
    return largest;
}

float SGPhysicsBody::getElasticity() const
{
    return largestOnShapes(&SGPhysicsShape::getElasticity);
}

void SGPhysicsBody::setElasticity(float elasticity)
{
    setOnShapes(&SGPhysicsShape::setElasticity, elasticity);
}

float SGPhysicsBody::getFriction() const
{
    return largestOnShapes(&SGPhysicsShape::getFriction);
}

void SGPhysicsBody::setFriction(float friction)
{
    setOnShapes(&SGPhysicsShape::setFriction, friction);
}

bool SGPhysicsBody::isSensor() const
{
    // One sensor shape is enough for true, whereas setIsSensor changes every attached shape.
    return std::any_of(m_shapes.begin(), m_shapes.end(),
                       [](const Retained<SGPhysicsShape>& shape) { return shape->isSensor(); });
}

void SGPhysicsBody::setIsSensor(bool sensor)
{
    setOnShapes(&SGPhysicsShape::setIsSensor, sensor);
}

int32_t SGPhysicsBody::getCollisionType() const
{
    // The first shape answers for the body, which is exact after setCollisionType but not when
    // shapes were set one by one. Group and layers work the same way.
    return m_shapes.empty() ? 0 : m_shapes.front()->getCollisionType();
}

void SGPhysicsBody::setCollisionType(int32_t type)
{
    setOnShapes(&SGPhysicsShape::setCollisionType, type);
}

int32_t SGPhysicsBody::getCollisionGroup() const
{
    return m_shapes.empty() ? 0 : m_shapes.front()->getCollisionGroup();
}

void SGPhysicsBody::setCollisionGroup(int32_t group)
{
    setOnShapes(&SGPhysicsShape::setCollisionGroup, group);
}

int32_t SGPhysicsBody::getCollisionLayers() const
{
    return m_shapes.empty() ? 0 : m_shapes.front()->getCollisionLayers();
}

void SGPhysicsBody::setCollisionLayers(int32_t layers)
{
    setOnShapes(&SGPhysicsShape::setCollisionLayers, layers);
}

void SGPhysicsBody::bind(SGNode* node)
{
    // Binding alone does not move the node; the next update or position change does.
    m_node.reset(node);
}

void SGPhysicsBody::unbind()
{
    m_node.reset();
}

void SGPhysicsBody::removeSelf(bool unbindNode)
{
    if (unbindNode)
    {
        unbind();
    }
    // Shapes are removed before the body itself leaves the world. With unbindNode false the node
    // stays bound.
    removeAllShape();
    if (m_world != nullptr)
    {
        m_world->removeBody(this, true);
    }
}

// Needs a bound node, which update checks before calling.
void SGPhysicsBody::moveNode()
{
    const SGPoint position = getPosition();
    m_node->setPosition(position.x, position.y);
    m_node->setRotation(getRotation());
}

void SGPhysicsBody::update(float)
{
    // Without a node the sleep state is not settled either, so a postponed sleep request waits
    // until one is bound.
    if (!m_node)
    {
        return;
    }
    moveNode();
    // Runs after the node has moved. It also wakes a body that Chipmunk put to sleep by itself,
    // since no request was recorded for it.
    if (m_sleepRequested != isSleeping())
    {
        if (m_sleepRequested)
        {
            sleep();
        }
        else
        {
            activate();
        }
    }
}

} // namespace engine2d

#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGPoint.h"

#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine2d
{

class SGArray;
class SGNode;
class SGPointArray;
class SGPhysicsShape;
class SGPhysicsVector;
class SGPhysicsVectorArray;
class SGPhysicsWorld;

// One rigid body: a Chipmunk body, its shapes, a tag and a name, and an optional bound node
// that follows the body after every step. Angles towards callers are clockwise (radians or
// degrees); Chipmunk's are counter-clockwise. Owns its Chipmunk body unless it wraps the
// space's own static body. Every call that Chipmunk would answer with an abort is checked
// first, logged and ignored.
class SGPhysicsBody : public SGObject
{
public:
    // A dynamic body, not yet in the world; null (logged) for a mass or moment that is not a
    // positive finite number, or a null world.
    static SGPhysicsBody* create(SGPhysicsWorld* world, float mass, float moment);
    // A static body, not yet in the world.
    static SGPhysicsBody* createStaticBody(SGPhysicsWorld* world);
    // Wraps the space's own static body.
    static SGPhysicsBody* defaultStaticBody(SGPhysicsWorld* world);
    ~SGPhysicsBody() override;

    cpBody* getBody() const { return m_body; }
    // Null once the world is gone.
    SGPhysicsWorld* getWorld() const { return m_world; }
    bool isStatic() const;

    const std::string& getName() const { return m_name; }
    void setName(const char* name);
    int32_t getTag() const { return m_tag; }
    void setTag(int32_t tag) { m_tag = tag; }

    bool isSleeping() const;
    void activate();
    void sleep();

    float getMass() const;
    void setMass(float mass);
    float getInertia() const;
    void setInertia(float moment);

    SGPoint getVelocity() const;
    void setVelocity(float x, float y);
    void setVelocity(const SGPoint& velocity) { setVelocity(velocity.x, velocity.y); }
    void setVelocity(const SGPhysicsVector* velocity);
    float getVelocityLimit() const { return m_velocityLimit; }
    void setVelocityLimit(float limit);
    // Radians per second, clockwise.
    float getAngleVelocity() const;
    void setAngleVelocity(float radiansPerSecond);
    float getAngleVelocityLimit() const { return m_angleVelocityLimit; }
    void setAngleVelocityLimit(float limit);

    SGPoint getForce() const;
    void setForce(float x, float y);
    void setForce(const SGPoint& force) { setForce(force.x, force.y); }
    void setForce(const SGPhysicsVector* force);
    float getTorque() const;
    void setTorque(float torque);
    void resetForces();
    // The offset is relative to the body position, in world orientation.
    void applyForce(float x, float y, float offsetX, float offsetY);
    void applyImpulse(float x, float y, float offsetX, float offsetY);

    SGPoint getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // Also moves the bound node.
    void setPosition(float x, float y);
    void setPosition(const SGPoint& position) { setPosition(position.x, position.y); }
    void setPositionX(float x) { setPosition(x, getPositionY()); }
    void setPositionY(float y) { setPosition(getPositionX(), y); }

    // Radians, clockwise.
    float getAngle() const;
    // Radians, clockwise; also turns the bound node.
    void setAngle(float radians);
    // Degrees, clockwise.
    float getRotation() const;
    void setRotation(float degrees);
    float dist(const SGPhysicsBody* other) const;

    // Largest among the shapes; -99999 without shapes.
    float getElasticity() const;
    void setElasticity(float elasticity);
    float getFriction() const;
    void setFriction(float friction);
    bool isSensor() const;
    void setIsSensor(bool sensor);
    // The first shape's value; 0 without shapes.
    int32_t getCollisionType() const;
    void setCollisionType(int32_t type);
    int32_t getCollisionGroup() const;
    void setCollisionGroup(int32_t group);
    int32_t getCollisionLayers() const;
    void setCollisionLayers(int32_t layers);

    // Retains the node; it follows the body after every step.
    void bind(SGNode* node);
    void unbind();
    SGNode* getNode() const { return m_node.get(); }

    // Each new shape is held by the body and joins the space with it. Null (logged) when the
    // shape cannot be made.
    SGPhysicsShape* addSegmentShape(const SGPoint& from, const SGPoint& to, float radius);
    SGPhysicsShape* addCircleShape(float radius, float offsetX, float offsetY);
    SGPhysicsShape* addBoxShape(float width, float height);
    SGPhysicsShape* addPolygonShape(const SGPhysicsVectorArray* vertices, float offsetX,
                                    float offsetY);
    SGPhysicsShape* addPolygonShape(const SGPointArray* points, float offsetX, float offsetY);
    const std::vector<Retained<SGPhysicsShape>>& getShapes() const { return m_shapes; }
    void removeShapeAtIndex(int index);
    void removeShape(SGPhysicsShape* shape);
    void removeAllShape();
    // Removes all shapes and the body from its world; releases the node when unbind is true.
    void removeSelf(bool unbind);

    // Called by the world after each step: moves the bound node and applies sleep requests.
    void update(float seconds) override;

private:
    friend class SGPhysicsWorld;

    SGPhysicsBody(SGPhysicsWorld* world, cpBody* body, bool ownsBody);
    static void updateVelocity(cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt);
    SGPhysicsShape* attachShape(cpShape* shape);
    bool canChangeDynamics(const char* operation) const;
    // False (logged) when a value is NaN or infinite.
    bool acceptsFinite(const char* operation, std::initializer_list<float> values) const;
    void wake();
    void moveNode();
    template <typename Value> void setOnShapes(void (SGPhysicsShape::*setter)(Value), Value value);
    float largestOnShapes(float (SGPhysicsShape::*getter)() const) const;
    // The world is being destroyed: drop the pointer, and take over a body the space owned.
    void leaveWorld();

    SGPhysicsWorld* m_world;
    cpBody* m_body;
    bool m_ownsBody;
    std::string m_name;
    int32_t m_tag = 0;
    bool m_sleepRequested = false;
    float m_velocityLimit;
    float m_angleVelocityLimit;
    std::vector<Retained<SGPhysicsShape>> m_shapes;
    Retained<SGNode> m_node;
};

} // namespace engine2d

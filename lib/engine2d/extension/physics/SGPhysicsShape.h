#pragma once

#include "core/base/SGObject.h"

#include <chipmunk/chipmunk.h>

#include <cstdint>

namespace engine2d
{

// One collision shape of a body. Owns its Chipmunk shape and frees it on destruction; the
// body takes the shape out of the space first. Collision types, groups and layer masks are
// 32-bit values on the script side, so no script value can reach Chipmunk's wildcard type.
class SGPhysicsShape : public SGObject
{
public:
    // Takes ownership of the shape; autoreleased.
    static SGPhysicsShape* create(cpShape* shape);
    ~SGPhysicsShape() override;

    cpShape* getShape() const { return m_shape; }

    float getElasticity() const;
    // Stores the value without waking the body. Negative or NaN values are refused.
    void setElasticity(float elasticity);
    float getFriction() const;
    // The setters below wake the shape's body first.
    void setFriction(float friction);
    bool isSensor() const;
    void setIsSensor(bool sensor);
    int32_t getCollisionType() const;
    void setCollisionType(int32_t type);
    int32_t getCollisionGroup() const;
    void setCollisionGroup(int32_t group);
    // Layers are both the shape's categories and the categories it collides with, so two
    // shapes touch when their masks share a bit.
    int32_t getCollisionLayers() const;
    void setCollisionLayers(int32_t layers);

    // The body frees its Chipmunk body before a script lets go of its shapes: the shape then
    // forgets it, and its setters stop waking anything.
    void detachBody();

private:
    explicit SGPhysicsShape(cpShape* shape) : m_shape(shape)
    {
    }

    void wakeBody();

    cpShape* m_shape;
};

// Script collision types are 32-bit; Chipmunk's are pointer-sized with all bits set as the
// wildcard. Mapping through uint32_t keeps every script value a plain type.
inline cpCollisionType toChipmunkCollisionType(int32_t type)
{
    return static_cast<cpCollisionType>(static_cast<uint32_t>(type));
}

} // namespace engine2d

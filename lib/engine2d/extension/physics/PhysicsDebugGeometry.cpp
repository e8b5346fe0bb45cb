/*
 * Turns the shapes and joints of a Chipmunk space into plain lists of dots, segments and polygons
 * in world coordinates. collect empties the lists and lets Chipmunk call addShape and
 * addConstraint for what the space holds; these place local points through their bodies and append
 * to the lists. The result is a snapshot, which stays unchanged until the next collect.
 */
#include "extension/physics/PhysicsDebugGeometry.h"

#include <chipmunk/chipmunk_structs.h>

#include <algorithm>
#include <cmath>

namespace engine2d
{

namespace
{

using Color = PhysicsDebugGeometry::Color;

constexpr Color kRestingColor{0.5f, 0.5f, 0.5f, 0.5f};
constexpr Color kIdleColor{0.33f, 0.33f, 0.33f, 0.5f};
constexpr Color kAwakeColor{1.0f, 0.0f, 0.0f, 0.5f};
constexpr Color kJointColor{0.0f, 1.0f, 0.0f, 0.5f};
constexpr float kAnchorRadius = 3.0f;

SGPoint toPoint(cpVect vector)
{
    return SGPoint(static_cast<float>(vector.x), static_cast<float>(vector.y));
}

Color colorFor(const cpBody* body, const cpSpace* space)
{
    // Static bodies count as never simulated, like bodies outside any space.
    if (cpBodyGetType(const_cast<cpBody*>(body)) == CP_BODY_TYPE_STATIC ||
        cpBodyGetSpace(body) == nullptr || cpBodyIsSleeping(body))
    {
        return kRestingColor;
    }
    // The idle time must exceed the threshold. With an infinite threshold, which is Chipmunk's
    // default and turns sleeping off, no body gets this colour.
    if (body->sleeping.idleTime > cpSpaceGetSleepTimeThreshold(space))
    {
        return kIdleColor;
    }
    return kAwakeColor;
}

// Shapes and joints keep their points in body coordinates, so these must pass through the body's
// position and angle before drawing.
SGPoint anchorInWorld(const cpBody* body, cpVect anchor)
{
    return toPoint(cpBodyLocalToWorld(body, anchor));
}

} // namespace

void PhysicsDebugGeometry::collect(cpSpace* space)
{
    // Emptied before the null check, so a null space leaves no geometry of an earlier frame
    // behind.
    m_dots.clear();
    m_segments.clear();
    m_polygons.clear();
    // Kept for addShape, which needs the space's sleep threshold but is handed just the shape and
    // this object.
    m_space = space;
    if (space == nullptr)
    {
        return;
    }
    cpSpaceEachShape(space, addShape, this);
    cpSpaceEachConstraint(space, addConstraint, this);
}

void PhysicsDebugGeometry::addShape(cpShape* shape, void* data)
{
    auto* self = static_cast<PhysicsDebugGeometry*>(data);
    const cpBody* body = cpShapeGetBody(shape);
    const Color color = colorFor(body, self->m_space);
    // The kind is read straight from Chipmunk's struct, as is the idle time in colorFor, so both
    // depend on chipmunk_structs.h matching the linked library.
    switch (shape->klass->type)
    {
    case CP_CIRCLE_SHAPE:
    {
        const cpVect centre = cpBodyLocalToWorld(body, cpCircleShapeGetOffset(shape));
        const cpFloat radius = cpCircleShapeGetRadius(shape);
        // The line from centre to rim makes the rotation visible: a circle at (10, 0) with radius
        // 5 has its rim point at (15, 0) for angle 0 and at (10, 5) for a quarter turn.
        const cpVect rim = cpvadd(centre, cpvmult(cpvforangle(cpBodyGetAngle(body)), radius));
        // The dot is at least 1 in radius so that a tiny circle still shows; the rim line keeps
        // the true radius.
        self->m_dots.push_back(
            {toPoint(centre), std::max(static_cast<float>(radius), 1.0f), color});
        self->m_segments.push_back({toPoint(centre), toPoint(rim), 1.0f, color});
        break;
    }
    case CP_SEGMENT_SHAPE:
        // A segment of radius 0 gets width 2, one of radius 5 gets width 5.
        self->m_segments.push_back(
            {anchorInWorld(body, cpSegmentShapeGetA(shape)),
             anchorInWorld(body, cpSegmentShapeGetB(shape)),
             std::max(static_cast<float>(cpSegmentShapeGetRadius(shape)), 2.0f), color});
        break;
    case CP_POLY_SHAPE:
    {
        // The outline repeats the fill colour with alpha 0.75 against the fill's 0.5, so edges
        // stand out.
        Polygon polygon{{}, color, 1.0f, {color.r, color.g, color.b, 0.75f}};
        for (int i = 0; i < cpPolyShapeGetCount(shape); ++i)
        {
            polygon.vertices.push_back(anchorInWorld(body, cpPolyShapeGetVert(shape, i)));
        }
        self->m_polygons.push_back(std::move(polygon));
        break;
    }
    default:
        break;
    }
}

void PhysicsDebugGeometry::addConstraint(cpConstraint* constraint, void* data)
{
    auto* self = static_cast<PhysicsDebugGeometry*>(data);
    const cpBody* bodyA = cpConstraintGetBodyA(constraint);
    const cpBody* bodyB = cpConstraintGetBodyB(constraint);
    auto addLink = [self](SGPoint a, SGPoint b, bool withSegment)
    {
        self->m_dots.push_back({a, kAnchorRadius, kJointColor});
        self->m_dots.push_back({b, kAnchorRadius, kJointColor});
        if (withSegment)
        {
            self->m_segments.push_back({a, b, 1.0f, kJointColor});
        }
    };
    // A constraint of another kind, such as a spring or motor, matches none of these tests and
    // adds nothing.
    if (cpConstraintIsPinJoint(constraint))
    {
        addLink(anchorInWorld(bodyA, cpPinJointGetAnchorA(constraint)),
                anchorInWorld(bodyB, cpPinJointGetAnchorB(constraint)), true);
    }
    else if (cpConstraintIsSlideJoint(constraint))
    {
        addLink(anchorInWorld(bodyA, cpSlideJointGetAnchorA(constraint)),
                anchorInWorld(bodyB, cpSlideJointGetAnchorB(constraint)), true);
    }
    else if (cpConstraintIsPivotJoint(constraint))
    {
        // A pivot joint holds its two anchors together, so a line between them would have almost
        // no length.
        addLink(anchorInWorld(bodyA, cpPivotJointGetAnchorA(constraint)),
                anchorInWorld(bodyB, cpPivotJointGetAnchorB(constraint)), false);
    }
    else if (cpConstraintIsGrooveJoint(constraint))
    {
        // The groove's ends belong to body A and the sliding anchor to body B, so each must be
        // converted through its own body.
        self->m_dots.push_back({anchorInWorld(bodyB, cpGrooveJointGetAnchorB(constraint)),
                                kAnchorRadius, kJointColor});
        self->m_segments.push_back({anchorInWorld(bodyA, cpGrooveJointGetGrooveA(constraint)),
                                    anchorInWorld(bodyA, cpGrooveJointGetGrooveB(constraint)),
                                    1.0f, kJointColor});
    }
}

} // namespace engine2d

#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"

#include <chipmunk/chipmunk.h>

#include <vector>

namespace engine2d
{

// The collision geometry and joints of a space for one frame, in the debug colours: what the
// physics debug node draws. Shapes are grey (0.5) for static, rogue and sleeping bodies, darker
// grey (0.33) for bodies idle past the space's sleep threshold, red otherwise; joints green.
class PhysicsDebugGeometry
{
public:
    using Color = sgColor4F;
    struct Dot
    {
        SGPoint centre;
        float radius;
        Color color;
    };
    struct Segment
    {
        SGPoint from;
        SGPoint to;
        float width;
        Color color;
    };
    struct Polygon
    {
        std::vector<SGPoint> vertices;
        Color fill;
        float outlineWidth;
        Color outline;
    };

    // Replaces the geometry with the space's current state; a null space gives none.
    void collect(cpSpace* space);

    const std::vector<Dot>& getDots() const { return m_dots; }
    const std::vector<Segment>& getSegments() const { return m_segments; }
    const std::vector<Polygon>& getPolygons() const { return m_polygons; }

private:
    static void addShape(cpShape* shape, void* data);
    static void addConstraint(cpConstraint* constraint, void* data);

    cpSpace* m_space = nullptr;
    std::vector<Dot> m_dots;
    std::vector<Segment> m_segments;
    std::vector<Polygon> m_polygons;
};

} // namespace engine2d

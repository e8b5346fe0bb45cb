#pragma once

#include "core/base/SGObject.h"

#include <chipmunk/chipmunk.h>

#include <vector>

namespace engine2d
{

class SGPointArray;

// The vertex block of a polygon while a body or shape is being built. Autoreleased.
class SGPhysicsVectorArray : public SGObject
{
public:
    // The points of the array in order; an empty array for null.
    static SGPhysicsVectorArray* create(const SGPointArray* points);
    // Coordinates in pairs x1, y1, x2, y2, ...: an empty or odd list gives no vertices.
    static SGPhysicsVectorArray* create(const std::vector<float>& coordinates);

    int getCount() const { return static_cast<int>(m_vertices.size()); }
    const cpVect* getVertices() const { return m_vertices.data(); }

private:
    std::vector<cpVect> m_vertices;
};

} // namespace engine2d

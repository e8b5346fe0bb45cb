/*
 * Builds the vertex block that polygon bodies and shapes take, from a point array or a flat
 * coordinate list; both factories put the array in the autorelease pool before filling it.
 */
#include "extension/physics/SGPhysicsVectorArray.h"

#include "core/base/SGPointArray.h"

namespace engine2d
{

SGPhysicsVectorArray* SGPhysicsVectorArray::create(const SGPointArray* points)
{
    SGPhysicsVectorArray* array = new SGPhysicsVectorArray();
    array->autorelease();
    const unsigned int count = points != nullptr ? points->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        const SGPoint point = points->get(i);
        array->m_vertices.push_back(cpv(point.x, point.y));
    }
    return array;
}

SGPhysicsVectorArray* SGPhysicsVectorArray::create(const std::vector<float>& coordinates)
{
    SGPhysicsVectorArray* array = new SGPhysicsVectorArray();
    array->autorelease();
    if (coordinates.size() % 2 != 0)
    {
        return array;
    }
    // Steps by two, so i + 1 stays inside the even-sized list: 1, 2, 3, 4 becomes (1, 2) and (3,
    // 4).
    for (size_t i = 0; i < coordinates.size(); i += 2)
    {
        array->m_vertices.push_back(cpv(coordinates[i], coordinates[i + 1]));
    }
    return array;
}

} // namespace engine2d

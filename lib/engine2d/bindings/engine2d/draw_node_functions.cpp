#include "bindings/engine2d/draw_node_functions.h"

#include "core/base/SGPointArray.h"
#include "scripting/lua/kit/argument_errors.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace engine2d
{

namespace
{

// A polygon needs three corners to enclose anything.
constexpr unsigned int kMinPolygonPoints = 3;

// Counts go into messages as Lua numbers: lua_pushfstring's %d takes an int only.

// Reads points [1] to [count] of the table at the index; on a failure pushes the reason.
bool readPointTable(lua_State* L, int index, unsigned int count, std::vector<SGPoint>& points)
{
    points.reserve(count);
    for (unsigned int i = 1; i <= count; ++i)
    {
        lua_rawgeti(L, index, static_cast<int>(i));
        // The runtime's checks take absolute indexes only.
        const int element = lua_gettop(L);
        tolua_Error error;
        const auto* point =
            tolua_isusertype(L, element, "SGPoint", 0, &error)
                ? static_cast<const SGPoint*>(tolua_tousertype(L, element, nullptr))
                : nullptr;
        if (point == nullptr)
        {
            lua_pushfstring(L, "point [%d] of the table is a %s, not an SGPoint",
                            static_cast<int>(i), tolua_typename(L, element));
            return false;
        }
        lua_pop(L, 1);
        points.push_back(*point);
    }
    return true;
}

// The first count points of the table or SGPointArray at the index, the count at the next
// index, checked; on a failure pushes the reason and sets badArgument to the index at fault.
bool readPolygonPoints(lua_State* L, int index, unsigned int count, std::vector<SGPoint>& points,
                       int& badArgument)
{
    badArgument = index + 1;
    if (count < kMinPolygonPoints)
    {
        lua_pushfstring(L, "count %f is below the %d points a polygon needs",
                        static_cast<lua_Number>(count), static_cast<int>(kMinPolygonPoints));
        return false;
    }
    if (lua_istable(L, index))
    {
        if (count > lua_objlen(L, index))
        {
            lua_pushfstring(L, "count %f is more than the %f points of the table",
                            static_cast<lua_Number>(count),
                            static_cast<lua_Number>(lua_objlen(L, index)));
            return false;
        }
        badArgument = index;
        return readPointTable(L, index, count, points);
    }
    tolua_Error error;
    const auto* array = tolua_isusertype(L, index, "SGPointArray", 0, &error)
                            ? static_cast<const SGPointArray*>(tolua_tousertype(L, index, nullptr))
                            : nullptr;
    if (array == nullptr)
    {
        badArgument = index;
        lua_pushfstring(L, "vertices are a %s, not a table of SGPoint or an SGPointArray",
                        tolua_typename(L, index));
        return false;
    }
    const std::vector<SGPoint>& arrayPoints = array->getPoints();
    if (count > arrayPoints.size())
    {
        lua_pushfstring(L, "count %f is more than the %f points of the SGPointArray",
                        static_cast<lua_Number>(count),
                        static_cast<lua_Number>(arrayPoints.size()));
        return false;
    }
    points.assign(arrayPoints.begin(), arrayPoints.begin() + count);
    return true;
}

// Draws the polygon, or pushes the reason it cannot and returns false with badArgument set.
bool drawPolygonOfPoints(SGDrawNode* node, lua_State* L, int vertices, unsigned int count,
                         const sgColor4F& fillColor, float borderWidth,
                         const sgColor4F& borderColor, int& badArgument)
{
    std::vector<SGPoint> points;
    if (!readPolygonPoints(L, vertices, count, points, badArgument))
    {
        return false;
    }
    node->drawPolygon(points.data(), count, fillColor, borderWidth, borderColor);
    return true;
}

} // namespace

void drawPolygon(SGDrawNode* node, lua_State* L, lua_Object vertices, unsigned int count,
                 const sgColor4F& fillColor, float borderWidth, const sgColor4F& borderColor)
{
    int badArgument = 0;
    if (!drawPolygonOfPoints(node, L, vertices, count, fillColor, borderWidth, borderColor,
                             badArgument))
    {
        // The reason is on the stack; the vertex buffer is freed already.
        const int shownIndex = isMethodCall(L) ? badArgument - 1 : badArgument;
        raiseBadArgument(L, shownIndex, "drawPolygon", lua_tostring(L, -1));
    }
}

} // namespace engine2d

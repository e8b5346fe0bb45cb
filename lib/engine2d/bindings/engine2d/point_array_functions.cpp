#include "bindings/engine2d/point_array_functions.h"

namespace engine2d
{

SGPoint* fetchFirstPoint(SGPointArray* array, lua_State* L)
{
    if (array->count() == 0)
    {
        return nullptr;
    }
    // The wrapper pushes a returned pointer without taking ownership. Pushing the copy here
    // first and handing it to the collector makes the script value own it; the value stays on
    // the stack, so the wrapper's push finds the same value.
    auto* point = new SGPoint(array->get(0));
    tolua_pushusertype(L, point, "SGPoint");
    tolua_register_gc(L, lua_gettop(L));
    return point;
}

} // namespace engine2d

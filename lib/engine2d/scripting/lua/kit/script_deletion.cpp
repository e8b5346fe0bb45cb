#include "scripting/lua/kit/script_deletion.h"

#include <lua.hpp>

namespace engine2d
{

void refuseEngineObjectDeleteWhileHeld(lua_State* L, const SGObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    const unsigned int references = object->retainCount();
    const unsigned int autoreleases = object->getAutoreleaseCount();
    if (references != 1 || autoreleases != 0)
    {
        luaL_error(L,
                   "delete: the object is held elsewhere (%u references, %u autoreleases); "
                   "release the script's own reference instead",
                   references, autoreleases);
    }
}

} // namespace engine2d

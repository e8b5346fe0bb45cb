#include "scripting/lua/usertype_check.h"

namespace engine2d
{

void forgetUsertypeChecks()
{
    ++usertype_check_detail::moduleGeneration;
}

namespace usertype_check_detail
{

int checkUncached(UsertypeCheckCache& cache, lua_State* L, int index, const char* type, int def,
                  tolua_Error* error)
{
    const int isAccepted = tolua_isusertype(L, index, type, def, error);
    const void* metatable = userdataClass(L, index);
    if (metatable == nullptr)
    {
        return isAccepted;
    }
    if (!isCurrent(cache, L))
    {
        cache = {L, moduleGeneration};
    }
    if (isAccepted != 0)
    {
        // A tag that names another metatable is older than the userdata's class; it is not
        // known to pass this check.
        const void* tag = userdataTag(L, index);
        cache.metatable = metatable;
        cache.tag = tag == metatable ? tag : nullptr;
    }
    else
    {
        cache.refused = metatable;
    }
    return isAccepted;
}

ReadResult readOnMiss(UsertypeCheckCache& cache, lua_State* L, int index, const char* type,
                      int def, tolua_Error* error)
{
    if (!checkOfKind(cache, L, index, lua_type(L, index), type, def, error))
    {
        return {0, nullptr};
    }
    return {1, usertypeArgument(L, index, nullptr)};
}

} // namespace usertype_check_detail

} // namespace engine2d

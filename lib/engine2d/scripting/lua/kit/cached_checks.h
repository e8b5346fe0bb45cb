#pragma once

#include "scripting/lua/usertype_check.h"

#include <tolua++.h>

// The cached object checks of the generated wrappers (the generator hooks write their calls):
// self, object arguments and the class table of a class function, each with a cache
// (usertype_check.h) of its call site's own. A call site passes a fresh closure, []{}, as its
// site: every closure has a type of its own, so every site instantiates its own check and so
// its own cache, which then stays on the class that site sees. Forced inline, as the check
// written at the site was: a method call is mostly its self check.

namespace engine2d
{

// The self check of a method, which reads self into object when it passes.
template <typename Site>
[[gnu::always_inline]] inline int readSelfCached(Site, lua_State* L, const char* type,
                                                 tolua_Error* error, void*& object)
{
    static UsertypeCheckCache cache;
    return readUsertypeCached(cache, L, 1, type, 0, error, object);
}

// The check of an object argument or field value at the index; nil passes as a null object.
template <typename Site>
[[gnu::always_inline]] inline int isObjectCached(Site, lua_State* L, int index, const char* type,
                                                 int def, tolua_Error* error)
{
    static UsertypeCheckCache cache;
    return isUsertypeCached(cache, L, index, type, def, error);
}

// isObjectCached for an argument that must not be nil.
template <typename Site>
[[gnu::always_inline]] inline int
isNonNilObjectCached(Site, lua_State* L, int index, const char* type, int def, tolua_Error* error)
{
    static UsertypeCheckCache cache;
    return isNonNilUsertypeCached(cache, L, index, type, def, error);
}

// The class check of a class function's or constructor's class table at the index.
template <typename Site>
[[gnu::always_inline]] inline int isClassTableCached(Site, lua_State* L, int index,
                                                     const char* type, tolua_Error* error)
{
    static UserTableCheckCache cache;
    return isUserTableCached(cache, L, index, type, 0, error);
}

} // namespace engine2d

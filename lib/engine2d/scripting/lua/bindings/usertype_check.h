#pragma once

#include <tolua++.h>

namespace engine2d
{

// One argument check of a generated wrapper remembers the last metatable it accepted, so a
// call with an object of the same class passes by comparing one pointer instead of looking
// the type name and its bases up. Anything else takes the runtime's own check, with its error
// record unchanged. A cache holds for one Lua state until the module opens again.
struct UsertypeCheckCache
{
    const lua_State* state = nullptr;
    unsigned int generation = 0;
    const void* metatable = nullptr;
};

// Every opening of the module drops what the caches hold.
void forgetUsertypeChecks();

int isUsertypeCached(UsertypeCheckCache& cache, lua_State* L, int index, const char* type,
                     int def, tolua_Error* error);

} // namespace engine2d

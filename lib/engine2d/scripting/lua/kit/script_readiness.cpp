/*
 * Tracks by address the objects still waiting for their init; an entry goes once a check finds its
 * object initialised or the address is forgotten.
 */
#include "scripting/lua/kit/script_readiness.h"

#include "scripting/lua/kit/argument_errors.h"

namespace engine2d
{

void noteAwaitedInitialisation(const void* address, AwaitedInitialisation awaited)
{
    // Assignment replaces an entry already kept for the address, so the latest class and check
    // apply.
    awaitedInitialisations[address] = awaited;
}

void refuseAwaitedSelf(lua_State* L, const void* self, const char* function)
{
    const auto found = awaitedInitialisations.find(self);
    if (found == awaitedInitialisations.end())
    {
        return;
    }
    const AwaitedInitialisation awaited = found->second;
    if (awaited.isInitialised(self))
    {
        awaitedInitialisations.erase(found);
        return;
    }
    raiseUninitialisedError(L, function, awaited.className);
}

void forgetAwaitedInitialisation(const void* address)
{
    awaitedInitialisations.erase(address);
}

void forgetAwaitedInitialisations()
{
    awaitedInitialisations.clear();
}

} // namespace engine2d

#pragma once

#include "core/base/SGObject.h"

#include <type_traits>
#include <unordered_map>
#include <utility>

struct lua_State;

namespace engine2d
{

// An engine class whose default constructor leaves an object that needs its init first tells
// so with a public bool isInitialised() const. An object of such a class that a script made
// with new, new_local or the class call is awaited until a check finds it initialised: until
// then every generated method of it (but the init functions and the reference counting of
// SGObject) and every hand-written one that reads it as self refuses it with "'<function>'
// needs an initialised <class>: call init first", whichever class's wrapper is called. The
// check follows the object's own class, so a base class's method (SGScrollView's
// getContentOffset on a table view) is refused as the class's own are. Objects made by the
// engine's create functions are initialised and never awaited.
template <typename T, typename = void> struct ReportsInitialisation : std::false_type
{
};

template <typename T>
struct ReportsInitialisation<T, std::void_t<decltype(std::declval<const T&>().isInitialised())>>
    : std::true_type
{
};

struct AwaitedInitialisation
{
    // Reads the object at the address (its SGObject part) as the class it was made as.
    bool (*isInitialised)(const void* address);
    // The class the object was made as, for the error.
    const char* className;
};

// The awaited objects by the address their userdata holds; main thread only.
inline std::unordered_map<const void*, AwaitedInitialisation> awaitedInitialisations;

void noteAwaitedInitialisation(const void* address, AwaitedInitialisation awaited);

// Called by a constructor binding with the object it made and the class it pushed it as.
template <typename T> void awaitInitialisation(const T* object, const char* className)
{
    if constexpr (ReportsInitialisation<T>::value && std::is_base_of_v<SGObject, T>)
    {
        if (object != nullptr && !object->isInitialised())
        {
            // The userdata holds the object's SGObject address, as the push gave it.
            const SGObject* base = object;
            noteAwaitedInitialisation(base, {[](const void* address)
                                             {
                                                 const auto* made = static_cast<const T*>(
                                                     static_cast<const SGObject*>(address));
                                                 return made->isInitialised();
                                             },
                                             className});
        }
    }
}

void refuseAwaitedSelf(lua_State* L, const void* self, const char* function);

// Raises the error above when self is an awaited object whose init has not run yet; an
// object found initialised is no longer awaited.
inline void refuseUninitialised(lua_State* L, const void* self, const char* function)
{
    if (!awaitedInitialisations.empty())
    {
        refuseAwaitedSelf(L, self, function);
    }
}

// Forgets the object when it dies (its address may be reused) and every object when the Lua
// state closes.
void forgetAwaitedInitialisation(const void* address);
void forgetAwaitedInitialisations();

} // namespace engine2d

#pragma once

#include "scripting/lua/kit/argument_errors.h"

#include <type_traits>
#include <utility>

struct lua_State;

namespace engine2d
{

// An engine class whose default constructor leaves an object that needs its init first tells
// so with a public bool isInitialised() const. The generated methods of such a class (all but
// its init functions) refuse an object that is not initialised yet with "'<function>' needs an
// initialised object: call init first"; for every other class the check compiles to nothing.
template <typename T, typename = void> struct ReportsInitialisation : std::false_type
{
};

template <typename T>
struct ReportsInitialisation<T, std::void_t<decltype(std::declval<const T&>().isInitialised())>>
    : std::true_type
{
};

template <typename T> void refuseUninitialised(lua_State* L, const T* self, const char* function)
{
    if constexpr (ReportsInitialisation<T>::value)
    {
        if (self != nullptr && !self->isInitialised())
        {
            raiseUninitialisedError(L, function);
        }
    }
}

} // namespace engine2d

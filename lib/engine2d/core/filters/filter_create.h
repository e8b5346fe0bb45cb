#pragma once

#include "core/layers/create_initialised.h"

namespace engine2d::extension
{

// A new autoreleased filter of type T, with setup (which gets the new filter) run on it first.
template <typename T, typename Setup> T* createFilter(Setup setup)
{
    return createInitialised<T>(
        [&](T* filter)
        {
            setup(filter);
            return true;
        });
}

// A new autoreleased filter of type T, as its constructor leaves it.
template <typename T> T* createFilter()
{
    return createFilter<T>([](T*) {});
}

} // namespace engine2d::extension

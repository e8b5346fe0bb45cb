#pragma once

#include "core/layers/create_initialised.h"

#include <utility>

namespace engine2d
{

class SGScene;

// The create of every transition kind: a new T initialised with initWithDuration (duration,
// incoming scene, then the kind's own arguments), autoreleased; null when that fails.
template <typename T, typename... Extra>
T* createTransition(float duration, SGScene* scene, Extra&&... extra)
{
    return createInitialised<T>([&](T* transition)
                                { return transition->initWithDuration(duration, scene,
                                                                      std::forward<Extra>(extra)...); });
}

} // namespace engine2d

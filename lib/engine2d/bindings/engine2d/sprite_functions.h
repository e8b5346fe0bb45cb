#pragma once

#include "core/sprite_frames/SGAnimationCache.h"

namespace engine2d
{

class SGDictionary;

// The script method SGAnimationCache:addAnimationsWithDictionary. Scripts hold no property-list
// path for a dictionary they built, so sheet names it lists are loaded as they stand.
inline void addAnimationsWithDictionary(SGAnimationCache* cache, SGDictionary* dictionary)
{
    cache->addAnimationsWithDictionary(dictionary, nullptr);
}

} // namespace engine2d

#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <cstdint>
#include <string>

namespace engine2d
{
class SGAnimation;
class SGArray;
class SGDictionary;
} // namespace engine2d

namespace qkfx
{

// Sprite frames of picture ranges of picture-animation files, loaded once per file and range
// (key "<file>_<first>_<last>") and shared by animations at any frame rate.
class CPicAniCache : public engine2d::SGObject
{
public:
    static CPicAniCache* getInstance();
    // Empties the cache (tests start from a clean one).
    static void purgeForTests();

    // A new autoreleased animation over the cached frames with 1/fps s per picture; null for
    // a null or empty name. A range the file does not hold gives an animation without frames.
    engine2d::SGAnimation* animationByName(const char* file, int32_t first, int32_t last,
                                           float fps);
    // Reads the pictures first..last of the file into a frame array cached under the key;
    // null, caching nothing, when the file lacks the range.
    engine2d::SGArray* addAnimation(const std::string& key, const char* file, int32_t first,
                                    int32_t last, float fps);
    // Drops the cached arrays that nothing but the cache holds.
    void removeUnusedAnimation();

private:
    CPicAniCache();
    ~CPicAniCache() override;

    engine2d::Retained<engine2d::SGDictionary> m_animations;
};

} // namespace qkfx

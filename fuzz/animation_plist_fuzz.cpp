// Reads arbitrary bytes as an animation property list and adds its animations to a cache whose
// sprite frames "a" and "b" exist, then walks every animation it made. Sprite sheets it names
// are looked for in a folder that does not exist, so no file outside the input is read.
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/xml/property_list.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace engine2d;
    PropertyListValue root;
    if (!parsePropertyList(reinterpret_cast<const char*>(data), size, "fuzz", root))
    {
        return 0;
    }
    SGSpriteFrameCache* frames = SGSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFrame(SGSpriteFrame::createWithTexture(nullptr, SGRect(0, 0, 4, 4)), "a");
    frames->addSpriteFrame(SGSpriteFrame::createWithTexture(nullptr, SGRect(4, 0, 4, 4)), "b");
    SGObject* value = newEngineValue(root);
    if (auto* dictionary = dynamic_cast<SGDictionary*>(value))
    {
        auto* cache = new SGAnimationCache();
        cache->addAnimationsWithDictionary(dictionary, "/nonexistent-engine2d-fuzz/anim.plist");
        if (auto* animations = dynamic_cast<SGDictionary*>(dictionary->objectForKey("animations")))
        {
            for (const SGDictElement& element : *animations)
            {
                SGAnimation* animation = cache->animationByName(element.getStrKey());
                if (animation == nullptr)
                {
                    continue;
                }
                animation->getDuration();
                for (SGObject* object : *animation->getFrames())
                {
                    if (static_cast<SGAnimationFrame*>(object)->getSpriteFrame() == nullptr)
                    {
                        __builtin_trap();
                    }
                }
            }
        }
        cache->release();
    }
    if (value != nullptr)
    {
        value->release();
    }
    SGSpriteFrameCache::purgeSharedSpriteFrameCache();
    // Missing keys read as autoreleased empty strings.
    SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

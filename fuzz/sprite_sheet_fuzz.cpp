// Reads arbitrary bytes as a sprite-sheet property list: adds its frames to a frame cache,
// looks each one up by name and removes them again.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/xml/property_list.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::PropertyListValue root;
    if (!engine2d::parsePropertyList(reinterpret_cast<const char*>(data), size, "fuzz", root))
    {
        return 0;
    }
    engine2d::SGObject* value = engine2d::newEngineValue(root);
    if (auto* sheet = dynamic_cast<engine2d::SGDictionary*>(value))
    {
        auto* cache = new engine2d::SGSpriteFrameCache();
        cache->addSpriteFramesWithDictionary(sheet, nullptr);
        if (auto* frames = dynamic_cast<engine2d::SGDictionary*>(sheet->objectForKey("frames")))
        {
            for (const engine2d::SGDictElement& element : *frames)
            {
                if (engine2d::SGSpriteFrame* frame = cache->spriteFrameByName(element.getStrKey()))
                {
                    frame->getRect();
                }
            }
        }
        cache->removeSpriteFramesFromDictionary(sheet);
        cache->release();
    }
    if (value != nullptr)
    {
        value->release();
    }
    // Missing keys read as autoreleased empty strings.
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

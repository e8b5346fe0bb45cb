// Reads arbitrary bytes as a character-map font description (the property list a label atlas
// is made from) at the content scales the engine runs with.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/label_nodes/char_map_description.h"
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
    SGObject* value = newEngineValue(root);
    if (auto* dictionary = dynamic_cast<SGDictionary*>(value))
    {
        for (float scale : {1.0f, 2.0f, 0.5f})
        {
            CharMapDescription description;
            readCharMapDescription(*dictionary, "fuzz.plist", "fonts/", scale, description);
        }
    }
    if (value != nullptr)
    {
        value->release();
    }
    // Missing keys read as autoreleased empty strings.
    SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

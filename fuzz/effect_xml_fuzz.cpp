// Reads arbitrary bytes as an effect file and builds every key-frame control's actions.
#include "core/base/SGAutoreleasePoolManager.h"
#include "effects/data/CEffectData.h"
#include "effects/xml/CXmlReader.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

// Parses the input into an XML tree, loads an effect from its root, and asks each control of each
// child for its action. Without a root the effect part is skipped, but the autorelease pool is
// still emptied.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QKXML::CXmlReader reader;
    reader.loadFromBytes(reinterpret_cast<const char*>(data), size);
    QKXML::CXmlNode root;
    if (reader.getRoot(root))
    {
        auto* effect = new qkfx::CEffectData();
        effect->loadRoot(root);
        for (const auto& child : effect->getChildren())
        {
            for (const auto& control : child->controls)
            {
                control->getAction();
            }
        }
        // Balances the new above, once the loops no longer use the children.
        effect->release();
    }
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

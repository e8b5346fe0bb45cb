// Parses arbitrary bytes as an XML property list, builds the engine values and writes the
// list back out.
#include "core/base/SGObject.h"
#include "core/xml/property_list.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::PropertyListValue root;
    if (!engine2d::parsePropertyList(reinterpret_cast<const char*>(data), size, "fuzz", root))
    {
        return 0;
    }
    engine2d::SGObject* value = engine2d::newEngineValue(root);
    if (value != nullptr)
    {
        value->release();
    }
    const std::string text = engine2d::writePropertyList(root);
    engine2d::PropertyListValue again;
    engine2d::parsePropertyList(text.data(), text.size(), "fuzz rewrite", again);
    return 0;
}

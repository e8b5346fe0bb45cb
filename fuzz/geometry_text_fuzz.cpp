// Feeds arbitrary text to the point, size and rectangle parsers of sprite-sheet values.
#include "core/math/geometry_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parsers take C strings; the text stops at the first zero byte as it would in a file.
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine2d::SGPointFromString(text.c_str());
    engine2d::SGSizeFromString(text.c_str());
    engine2d::SGRectFromString(text.c_str());
    std::vector<std::string> parts;
    if (engine2d::splitBracedPair(text.c_str(), parts) && parts.size() != 2)
    {
        __builtin_trap();
    }
    return 0;
}

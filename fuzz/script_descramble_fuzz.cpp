// Descrambles arbitrary bytes as the module searcher does with stored scripts, and checks
// that scrambling the result gives back every byte after the signature.
#include "scripting/lua/script_scramble.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    engine2d::descrambleScript(bytes.data(), bytes.size());
    // Comparisons go through std::equal: an empty input leaves the copy without storage, and
    // memcmp must not see its null pointer even for zero bytes.
    if (size < 3)
    {
        if (!std::equal(bytes.begin(), bytes.end(), data))
        {
            __builtin_trap();
        }
        return 0;
    }
    if (!std::equal(bytes.begin(), bytes.begin() + 3, engine2d::kLuaJitSignature))
    {
        __builtin_trap();
    }
    engine2d::scrambleScript(bytes.data(), bytes.size());
    if (!std::equal(bytes.begin() + 3, bytes.end(), data + 3))
    {
        __builtin_trap();
    }
    return 0;
}

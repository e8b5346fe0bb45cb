// Descrambles arbitrary bytes as the module searcher does with stored scripts, and checks
// that scrambling the result gives back every byte after the signature.
#include "scripting/lua/script_scramble.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    engine2d::descrambleScript(bytes.data(), bytes.size());
    if (size < 3)
    {
        if (std::memcmp(bytes.data(), data, size) != 0)
        {
            __builtin_trap();
        }
        return 0;
    }
    if (std::memcmp(bytes.data(), engine2d::kLuaJitSignature, 3) != 0)
    {
        __builtin_trap();
    }
    engine2d::scrambleScript(bytes.data(), bytes.size());
    if (std::memcmp(bytes.data() + 3, data + 3, size - 3) != 0)
    {
        __builtin_trap();
    }
    return 0;
}

// Decodes arbitrary bytes as Base64 text.
#include "core/support/base64.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

// Traps if the output exceeds three bytes per four input characters (8 allow 6), or if emptiness
// and a null pointer disagree.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine2d::ByteBuffer out = engine2d::base64Decode(data, static_cast<unsigned>(size));
    if (out.size() > size * 3 / 4 || out.empty() != (out.data() == nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

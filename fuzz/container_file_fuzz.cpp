// Unpacks arbitrary bytes as a packed (plain or scrambled) file.
#include "core/support/container_file.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine2d::ByteBuffer out = engine2d::inflateContainerData(data, size);
    if (out.empty() != (out.data() == nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

// Inflates arbitrary bytes as a zlib or gzip stream under a small output cap.
#include "core/support/zip_utils.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const engine2d::ByteBuffer out =
        engine2d::inflateBufferWithLimit(data, static_cast<unsigned>(size), 1024, 1 << 20);
    if (out.size() > (1 << 20) || out.empty() != (out.data() == nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

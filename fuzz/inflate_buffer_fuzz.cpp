// Inflates arbitrary bytes as a zlib or gzip stream under a small output cap.
#include "core/support/zip_utils.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned char* out = nullptr;
    const int length =
        engine2d::inflateBufferWithLimit(data, static_cast<unsigned>(size), &out, 1024, 1 << 20);
    std::unique_ptr<unsigned char[]> owned(out);
    if ((length > 0) != (out != nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

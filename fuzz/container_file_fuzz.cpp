// Unpacks arbitrary bytes as a packed (plain or scrambled) file.
#include "core/support/container_file.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned char* out = nullptr;
    const int length = engine2d::inflateContainerData(data, size, &out);
    std::unique_ptr<unsigned char[]> owned(out);
    if ((length > 0) != (out != nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

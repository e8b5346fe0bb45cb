// Decodes arbitrary bytes as Base64 text.
#include "core/support/base64.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    unsigned char* out = nullptr;
    const int length = engine2d::base64Decode(data, static_cast<unsigned>(size), &out);
    std::unique_ptr<unsigned char[]> owned(out);
    if (length < 0 || static_cast<size_t>(length) > size * 3 / 4 ||
        (length > 0) != (out != nullptr))
    {
        __builtin_trap();
    }
    return 0;
}

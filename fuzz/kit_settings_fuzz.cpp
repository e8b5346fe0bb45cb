// Reads arbitrary bytes as the kit settings file.
#include "app/sdk/KitSettings.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<app::KitSettings> settings = app::KitSettings::parse(text, "fuzz");
    // Every text member comes from the input or is a default; none can be longer than both.
    if (settings && settings->kitAppKey.size() > size)
    {
        __builtin_trap();
    }
    return 0;
}

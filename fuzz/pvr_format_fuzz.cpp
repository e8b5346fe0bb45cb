// Walks arbitrary bytes as a PVR file, with every GL capability on so all rows are reached;
// every level found must lie inside the input.
#include "core/textures/pvr/pvr_format.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::PVRCapabilities caps;
    caps.supportsPVRTC = true;
    caps.supportsNPOT = (size & 1) != 0;
    caps.supportsBGRA8888 = true;
    engine2d::PVRLayout layout;
    const char* error = "";
    if (!engine2d::readPVRData(data, size, caps, layout, &error))
    {
        return 0;
    }
    if (layout.levelCount > engine2d::kPVRMaxMipmaps)
    {
        __builtin_trap();
    }
    for (unsigned int i = 0; i < layout.levelCount; ++i)
    {
        const engine2d::PVRLevel& level = layout.levels[i];
        if (level.address < data || level.address + level.length > data + size)
        {
            __builtin_trap();
        }
    }
    return 0;
}

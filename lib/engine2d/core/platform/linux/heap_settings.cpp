#include "core/platform/linux/heap_settings.h"

#include "core/log/SGLog.h"

#include <malloc.h>

namespace engine2d
{

namespace
{
constexpr int kMegabyte = 1024 * 1024;
// Free memory at the top of a heap stays mapped up to this size.
constexpr int kTrimThresholdBytes = 256 * kMegabyte;
// Each growth of a heap takes this much beyond the request, so growing is rare.
constexpr int kTopPadBytes = 16 * kMegabyte;
// Blocks up to this size come from the heap, not from a mapping of their own that a free
// unmaps. The library accepts no higher value on 64-bit machines.
constexpr int kMmapThresholdBytes = 32 * kMegabyte;
} // namespace

void keepHeapForFrameLoop()
{
    // Each setting also stops the library from moving the thresholds by itself. An allocator
    // of its own (a sanitizer's) takes none of them; it is left as it is.
    const int settingsTaken = (mallopt(M_TRIM_THRESHOLD, kTrimThresholdBytes) == 1) +
                              (mallopt(M_TOP_PAD, kTopPadBytes) == 1) +
                              (mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes) == 1);
    if (settingsTaken != 3)
    {
        SGLogInfo("heap: the allocator took %d of 3 settings and keeps its own thresholds",
                    settingsTaken);
        return;
    }
    SGLogInfo("heap: kept for the frame loop (trim above %d MB, top pad %d MB, own mappings "
                "above %d MB)",
                kTrimThresholdBytes / kMegabyte, kTopPadBytes / kMegabyte,
                kMmapThresholdBytes / kMegabyte);
}

} // namespace engine2d

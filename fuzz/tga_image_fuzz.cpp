// Reads arbitrary bytes as a TGA image and touches every pixel byte it claims to hold.
#include "core/tilemap_parallax_nodes/tga_image.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::sgImageTGA* image = engine2d::tgaLoadFromBytes(data, size);
    if (image->status == engine2d::TGA_OK)
    {
        const size_t bytes =
            static_cast<size_t>(image->width) * image->height * (image->pixelDepth / 8u);
        unsigned int sum = 0;
        for (size_t i = 0; i < bytes; ++i)
        {
            sum += image->imageData[i];
        }
        image->flipped = static_cast<int>(sum & 1);
    }
    engine2d::tgaDestroy(image);
    return 0;
}

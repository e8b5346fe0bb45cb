// Decodes arbitrary bytes as an image, both through format recognition and as WebP.
#include "core/image/SGImage.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

namespace
{

void checkImage(const engine2d::SGImage& image)
{
    if (image.getWidth() == 0 || image.getHeight() == 0 || image.getData() == nullptr ||
        image.getDataLength() != size_t(image.getWidth()) * image.getHeight() * 4)
    {
        __builtin_trap();
    }
    // Both ends of the buffer, so a short allocation shows under the sanitizer.
    volatile unsigned char edge = image.getData()[0];
    edge = image.getData()[image.getDataLength() - 1];
    (void)edge;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7fffffff)
    {
        return 0;
    }
    const int length = static_cast<int>(size);
    engine2d::SGImage recognised;
    if (recognised.initWithImageData(data, length, engine2d::SGImage::kFmtUnKnown))
    {
        checkImage(recognised);
    }
    engine2d::SGImage webp;
    if (webp.initWithImageData(data, length, engine2d::SGImage::kFmtWebp))
    {
        checkImage(webp);
    }
    return 0;
}

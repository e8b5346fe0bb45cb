/*
 * Draws nodes into a temporary render texture and turns the result into an ordinary texture by way
 * of an image in memory. Every failure is logged and ends in null, so callers have a single result
 * to test.
 */
#include "core/filters/offscreen_picture.h"

#include "core/base/Retained.h"
#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/textures/SGTexture2D.h"

namespace engine2d::extension
{

SGTexture2D* renderOffscreen(const SGSize& size, std::initializer_list<SGNode*> nodes)
{
    // The casts drop fractions, so a size of 0.5 x 20 becomes 0 x 20 and is refused here.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    if (width <= 0 || height <= 0)
    {
        SGLogError("filters: no off-screen picture of %g x %g points", size.width, size.height);
        return nullptr;
    }
    SGRenderTexture* target = SGRenderTexture::create(width, height);
    if (target == nullptr)
    {
        SGLogError("filters: no render texture of %d x %d points", width, height);
        return nullptr;
    }
    target->beginWithClear(0, 0, 0, 0);
    for (SGNode* node : nodes)
    {
        node->visit();
    }
    target->end();

    const Retained<SGImage> image = Retained<SGImage>::adopt(target->newSGImage(true));
    auto* texture = new SGTexture2D();
    // The texture already exists when the image is tested, so a missing image and a failed upload
    // share one release.
    if (!image || !texture->initWithImagePixels(image->getData(), image->getWidth(),
                                                image->getHeight(), 8, true, true))
    {
        SGLogError("filters: reading back the %d x %d off-screen picture failed", width, height);
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

} // namespace engine2d::extension

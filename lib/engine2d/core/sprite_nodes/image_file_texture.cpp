#include "core/sprite_nodes/image_file_texture.h"

#include "core/log/SGLog.h"
#include "core/textures/SGTextureCache.h"

namespace engine2d
{

SGTexture2D* imageFileTexture(const char* fileName, const char* caller)
{
    SGTexture2D* texture =
        fileName != nullptr ? SGTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
    // A named file that does not load was logged once by the texture cache with its cause.
    if (fileName == nullptr)
    {
        SGLogError("%s: cannot load an image without a name", caller);
    }
    return texture;
}

} // namespace engine2d

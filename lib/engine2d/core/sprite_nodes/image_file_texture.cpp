#include "core/sprite_nodes/image_file_texture.h"

#include "core/log/SGLog.h"
#include "core/textures/SGTextureCache.h"

namespace engine2d
{

SGTexture2D* imageFileTexture(const char* fileName, const char* caller)
{
    SGTexture2D* texture =
        fileName != nullptr ? SGTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
    if (texture == nullptr)
    {
        SGLogFormat("%s: cannot load the image \"%s\"", caller,
                    fileName != nullptr ? fileName : "(null)");
    }
    return texture;
}

} // namespace engine2d

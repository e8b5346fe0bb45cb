/*
 * Hands the director a table of functions for purging the render-side caches and applying texture
 * settings, so the director can reach them through pointers alone. The table is a constant with
 * static lifetime, so the registered pointer stays valid until it is replaced by null.
 */
#include "core/label_nodes/render_caches.h"

#include "core/config/SGConfiguration.h"
#include "core/director/engine_caches.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/shaders/SGShaderCache.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <cstring>

namespace engine2d
{

namespace
{

// The purge works on a cache object, so this plain function adapts it to the table's function
// pointer.
void removeUnusedTextures()
{
    SGTextureCache::sharedTextureCache()->removeUnusedTextures();
}

void applyTextureSettings(const SGConfiguration& configuration)
{
    // Other texts leave the format as it is.
    const char* format =
        configuration.getCString("engine2d.texture.pixel_format_for_png", "rgba8888");
    // The comparison is exact and case-sensitive: "RGBA4444" matches no branch and changes
    // nothing.
    if (std::strcmp(format, "rgba8888") == 0)
    {
        SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA8888);
    }
    else if (std::strcmp(format, "rgba4444") == 0)
    {
        SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA4444);
    }
    else if (std::strcmp(format, "rgba5551") == 0)
    {
        SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGB5A1);
    }
    SGTexture2D::PVRImagesHavePremultipliedAlpha(
        configuration.getBool("engine2d.texture.pvrv2_has_alpha_premultiplied", false));
}

// Entries are matched to the fields of RenderCaches by position. Several share the same signature,
// so swapping two of them would still compile and purge the wrong cache.
const RenderCaches renderCaches = {
    &SGLabelBMFont::purgeCachedData,
    &drawPrimitivesFree,
    &SGAnimationCache::purgeSharedAnimationCache,
    &SGSpriteFrameCache::purgeSharedSpriteFrameCache,
    &SGTextureCache::purgeSharedTextureCache,
    &removeUnusedTextures,
    &SGShaderCache::purgeSharedShaderCache,
    &applyTextureSettings,
};

} // namespace

void installRenderCaches()
{
    setRenderCaches(&renderCaches);
}

void uninstallRenderCaches()
{
    setRenderCaches(nullptr);
}

} // namespace engine2d

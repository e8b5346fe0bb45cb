#include "core/director/engine_caches.h"

#include "core/config/SGConfiguration.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/DebugLogSink.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/SGUserDefault.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/gl_state_cache.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <cstring>

namespace engine2d
{

const std::vector<EnginePurge>& shutdownPurges()
{
    static const std::vector<EnginePurge> purges = {
        {"SGLabelBMFont::purgeCachedData", &SGLabelBMFont::purgeCachedData},
        {"drawPrimitivesFree", &drawPrimitivesFree},
        {"SGAnimationCache::purgeSharedAnimationCache",
         &SGAnimationCache::purgeSharedAnimationCache},
        {"SGSpriteFrameCache::purgeSharedSpriteFrameCache",
         &SGSpriteFrameCache::purgeSharedSpriteFrameCache},
        {"SGTextureCache::purgeSharedTextureCache", &SGTextureCache::purgeSharedTextureCache},
        {"SGShaderCache::purgeSharedShaderCache", &SGShaderCache::purgeSharedShaderCache},
        {"SGFileUtils::purgeFileUtils", &SGFileUtils::purgeFileUtils},
        {"SGConfiguration::purgeConfiguration", &SGConfiguration::purgeConfiguration},
        {"SGUserDefault::purgeSharedUserDefault", &SGUserDefault::purgeSharedUserDefault},
        {"SGNotificationCenter::purgeNotificationCenter",
         &SGNotificationCenter::purgeNotificationCenter},
        {"glStateInvalidate", &glStateInvalidate},
    };
    return purges;
}

void purgeCachedEngineData(bool hasView)
{
    SGLabelBMFont::purgeCachedData();
    if (hasView)
    {
        // Frames first: they hold textures that would otherwise count as used.
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGTextureCache::sharedTextureCache()->removeUnusedTextures();
    }
    SGFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void applyTextureConfiguration(const SGConfiguration& configuration)
{
    // Other texts leave the format as it is.
    const char* format =
        configuration.getCString("engine2d.texture.pixel_format_for_png", "rgba8888");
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

void visitLogOverlay()
{
    DebugLogSink::getInstance()->visitOverlay();
}

void hideLogOverlay()
{
    DebugLogSink::getInstance()->setPrintToLabel(false);
}

} // namespace engine2d

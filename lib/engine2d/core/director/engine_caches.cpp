#include "core/director/engine_caches.h"

#include "core/config/SGConfiguration.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/DebugLogSink.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/SGUserDefault.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/gl_state_cache.h"
#include "core/textures/SGTexture2D.h"

#include <cstring>

namespace engine2d
{

// TODO: draw primitives, animations, sprite frames and the
// texture cache purge nothing until they exist; their slots keep the order fixed.
const std::vector<EnginePurge>& shutdownPurges()
{
    static const std::vector<EnginePurge> purges = {
        {"SGLabelBMFont::purgeCachedData", &SGLabelBMFont::purgeCachedData},
        {"drawPrimitivesFree", nullptr},
        {"SGAnimationCache::purgeSharedAnimationCache", nullptr},
        {"SGSpriteFrameCache::purgeSharedSpriteFrameCache", nullptr},
        {"SGTextureCache::purgeSharedTextureCache", nullptr},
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
    // TODO: with a view, the sprite frames and unused textures, once those caches exist.
    (void)hasView;
    SGLabelBMFont::purgeCachedData();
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

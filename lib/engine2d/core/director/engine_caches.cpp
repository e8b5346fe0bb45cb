#include "core/director/engine_caches.h"

#include "core/config/SGConfiguration.h"
#include "core/layers/position_color_draw.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/DebugLogSink.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/SGUserDefault.h"

namespace engine2d
{

// TODO: the rendering caches (bitmap-font configurations, draw primitives, animations,
// sprite frames, textures, shader programs, GL state cache) purge nothing until they exist;
// their slots keep the order fixed. The layers' stand-in colour program goes with the shader
// programs.
const std::vector<EnginePurge>& shutdownPurges()
{
    static const std::vector<EnginePurge> purges = {
        {"SGLabelBMFont::purgeCachedData", nullptr},
        {"drawPrimitivesFree", nullptr},
        {"SGAnimationCache::purgeSharedAnimationCache", nullptr},
        {"SGSpriteFrameCache::purgeSharedSpriteFrameCache", nullptr},
        {"SGTextureCache::purgeSharedTextureCache", nullptr},
        {"SGShaderCache::purgeSharedShaderCache", &purgePositionColorProgram},
        {"SGFileUtils::purgeFileUtils", &SGFileUtils::purgeFileUtils},
        {"SGConfiguration::purgeConfiguration", &SGConfiguration::purgeConfiguration},
        {"SGUserDefault::purgeSharedUserDefault", &SGUserDefault::purgeSharedUserDefault},
        {"SGNotificationCenter::purgeNotificationCenter",
         &SGNotificationCenter::purgeNotificationCenter},
        {"glStateInvalidate", nullptr},
    };
    return purges;
}

void purgeCachedEngineData(bool hasView)
{
    // TODO: the bitmap-font configurations, and with a view the sprite frames and unused
    // textures, once those caches exist.
    (void)hasView;
    SGFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void applyTextureConfiguration(const SGConfiguration& configuration)
{
    // TODO: hand "engine2d.texture.pixel_format_for_png" ("rgba8888", "rgba4444",
    // "rgba5551") and "engine2d.texture.pvrv2_has_alpha_premultiplied" to the textures once
    // they exist.
    (void)configuration;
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

/*
 * Passes the director's cache purges, texture settings and log overlay calls on to the code that
 * owns them. The render layer's caches are reached only through an installed table of function
 * pointers, and shutdown takes its purges from a fixed, ordered list. With no table installed, the
 * calls that go through it do nothing, while the file, settings and notification purges still run.
 */
#include "core/director/engine_caches.h"

#include "core/config/SGConfiguration.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/DebugLogSink.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/renderer/gl_state_cache.h"
#include "core/user_default/SGUserDefault.h"

namespace engine2d
{

namespace
{

const RenderCaches* renderCaches = nullptr;

// Runs one of the render layer's functions when they are installed.
void runRenderCache(void (*RenderCaches::*member)())
{
    // Either the table or a single entry may be null, so a render layer can leave out what it does
    // not have.
    if (renderCaches != nullptr && renderCaches->*member != nullptr)
    {
        (renderCaches->*member)();
    }
}

} // namespace

void setRenderCaches(const RenderCaches* caches)
{
    // Only the pointer is kept, so the table must outlive its installation.
    renderCaches = caches;
}

const std::vector<EnginePurge>& shutdownPurges()
{
    // Built once, on the first call. The lambdas look the table up when they run, not when the
    // list is built, so a table installed or removed later still takes effect.
    static const std::vector<EnginePurge> purges = {
        {"SGLabelBMFont::purgeCachedData",
         [] { runRenderCache(&RenderCaches::purgeBitmapFontConfigurations); }},
        {"drawPrimitivesFree", [] { runRenderCache(&RenderCaches::freeDrawPrimitives); }},
        {"SGAnimationCache::purgeSharedAnimationCache",
         [] { runRenderCache(&RenderCaches::purgeAnimations); }},
        {"SGSpriteFrameCache::purgeSharedSpriteFrameCache",
         [] { runRenderCache(&RenderCaches::purgeSpriteFrames); }},
        {"SGTextureCache::purgeSharedTextureCache",
         [] { runRenderCache(&RenderCaches::purgeTextures); }},
        {"SGShaderCache::purgeSharedShaderCache",
         [] { runRenderCache(&RenderCaches::purgeShaders); }},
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
    runRenderCache(&RenderCaches::purgeBitmapFontConfigurations);
    if (hasView)
    {
        // Frames first: they hold textures that would otherwise count as used.
        runRenderCache(&RenderCaches::purgeSpriteFrames);
        runRenderCache(&RenderCaches::removeUnusedTextures);
    }
    SGFileUtils::sharedFileUtils()->purgeCachedEntries();
}

void applyTextureConfiguration(const SGConfiguration& configuration)
{
    if (renderCaches != nullptr && renderCaches->applyTextureConfiguration != nullptr)
    {
        renderCaches->applyTextureConfiguration(configuration);
    }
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

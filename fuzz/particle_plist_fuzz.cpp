// Reads arbitrary bytes as a particle property list and configures a particle system from it,
// embedded image included, then runs a few updates. Textures need a GL context: a small
// headless surface is made once.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGDictionary.h"
#include "core/particle_nodes/SGParticleSystem.h"
#include "core/platform/linux/GLSurface.h"
#include "core/textures/SGTextureCache.h"
#include "core/xml/property_list.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{

bool makeGLContextCurrent()
{
    static const std::unique_ptr<engine2d::GLSurface> surface = []
    {
        engine2d::GLSurfaceOptions options;
        options.kind = engine2d::GLSurfaceKind::kHeadless;
        options.width = 8;
        options.height = 8;
        return engine2d::GLSurface::create(options);
    }();
    return surface != nullptr && surface->makeCurrent();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!makeGLContextCurrent())
    {
        return 0;
    }
    engine2d::PropertyListValue root;
    if (!engine2d::parsePropertyList(reinterpret_cast<const char*>(data), size, "fuzz", root))
    {
        return 0;
    }
    engine2d::SGObject* value = engine2d::newEngineValue(root);
    if (auto* dictionary = dynamic_cast<engine2d::SGDictionary*>(value))
    {
        auto* system = new engine2d::SGParticleSystem();
        if (system->initWithDictionary(dictionary, ""))
        {
            for (int frame = 0; frame < 3; ++frame)
            {
                system->update(0.1f);
            }
        }
        system->release();
    }
    if (value != nullptr)
    {
        value->release();
    }
    // Missing keys read as autoreleased empty strings; textures stay in the cache.
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    engine2d::SGTextureCache::purgeSharedTextureCache();
    return 0;
}

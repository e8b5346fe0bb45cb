/*
 * Hands out the one current RenderServices object, falling back to a built-in default while none
 * is installed. The default answers scale and frame clock with constants and asks the GL context
 * for the texture limit and extensions on each call, so those queries need a current context.
 */
#include "core/renderer/RenderServices.h"

#include "core/renderer/gl_queries.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// GL ES 2.0 guarantees textures of at least 64 pixels.
constexpr int kMinimumMaxTextureSize = 64;

class DefaultRenderServices : public RenderServices
{
public:
    float getContentScaleFactor() override
    {
        return 1.0f;
    }

    uint32_t getTotalFrames() override
    {
        return 0;
    }

    double getAnimationInterval() override
    {
        return 1.0 / 60.0;
    }

    int getMaxTextureSize() override
    {
        int size = 0;
        // A failed query and a reported size below 64 both end in the guaranteed minimum.
        if (!queryGLInteger(GL_MAX_TEXTURE_SIZE, size) || size < kMinimumMaxTextureSize)
        {
            return kMinimumMaxTextureSize;
        }
        return size;
    }

    bool supportsPVRTC() override
    {
        return hasGLExtension("GL_IMG_texture_compression_pvrtc");
    }

    bool supportsNPOT() override
    {
        // GL ES 2.0 takes non-power-of-two textures (with clamped wrap and no mipmaps).
        return true;
    }

    bool supportsBGRA8888() override
    {
        // Either extension brings the BGRA format, so one is enough.
        return hasGLExtension("GL_IMG_texture_format_BGRA8888") ||
               hasGLExtension("GL_EXT_texture_format_BGRA8888");
    }

    void addDrawCall() override
    {
        ++m_drawCalls;
    }

    uint32_t m_drawCalls = 0;
};

DefaultRenderServices defaultServices;
// Not owned: install null before destroying the object, or current() hands out a dangling pointer.
RenderServices* installedServices = nullptr;

} // namespace

RenderServices* RenderServices::current()
{
    return installedServices != nullptr ? installedServices : &defaultServices;
}

void RenderServices::install(RenderServices* services)
{
    installedServices = services;
}

uint32_t RenderServices::defaultDrawCallCount()
{
    return defaultServices.m_drawCalls;
}

} // namespace engine2d

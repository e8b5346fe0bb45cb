/*
 * Builds textures in different starting states and passes them through finish, which adds the
 * shader and hands the reference to the autorelease pool. createRenderTexture first makes an
 * engine texture, then wraps it through the overload that takes a name. A caller that keeps a
 * result must retain it.
 */
#include "gui/graphic/texture/texture_factories.h"

#include "core/textures/SGTexture2D.h"
#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/manager/UIManager.h"

#include <GLES2/gl2.h>

namespace gui
{

namespace
{
template <typename T> T* finish(T* texture)
{
    texture->setShader(UIManager::sharedManager()->getWidgetShader());
    texture->autorelease();
    return texture;
}
} // namespace

CTexture* createTexture(const std::string& path)
{
    auto* texture = new CTexture();
    texture->load(path);
    return finish(texture);
}

CTexture* createTexture(const std::string& path, int width, int height)
{
    auto* texture = new CTexture();
    texture->setLoadParams(path, width, height);
    return finish(texture);
}

CTexture* createTexture(const std::string& name, engine2d::SGTexture2D* engineTexture)
{
    auto* texture = new CTexture();
    texture->loadSGTexture2D(name, engineTexture);
    return finish(texture);
}

CAnimTexture* createAnimTexture(int count, int width, int height)
{
    return finish(new CAnimTexture(count, width, height));
}

CTexture* createRenderTexture(int width, int height)
{
    // Checked while still signed: cast to unsigned, a width of -1 would become 4294967295.
    if (width <= 0 || height <= 0)
    {
        return nullptr;
    }
    auto* engineTexture = new engine2d::SGTexture2D();
    const engine2d::SGSize size(static_cast<float>(width), static_cast<float>(height));
    if (!engineTexture->initWithPixelData(nullptr, engine2d::kSGTexture2DPixelFormat_RGBA8888,
                                          static_cast<unsigned int>(width),
                                          static_cast<unsigned int>(height), size))
    {
        // Gives up the reference from new, since no UI texture holds the engine texture yet.
        engineTexture->release();
        return nullptr;
    }
    engineTexture->setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    CTexture* texture = createTexture("wrt", engineTexture);
    // The UI texture has its own hold by now, so this drops only the reference from new. Released
    // any earlier, the engine texture would be gone before it was wrapped.
    engineTexture->release();
    return texture;
}

} // namespace gui

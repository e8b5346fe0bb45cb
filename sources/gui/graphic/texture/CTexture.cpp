/*
 * Keeps a UI texture's path, size, layer and shader apart from the engine texture, which can come
 * and go. load and setLoadParams record a path while m_texture is empty; ensureLoaded then runs
 * clear and _doLoad to fetch the texture from the engine's shared cache, and bind uses the name
 * getGLName finds. While m_loadPath is empty, as after loadSGTexture2D, clear and ensureLoaded do
 * nothing, because there is no file to load again.
 */
#include "gui/graphic/texture/CTexture.h"

#include "core/renderer/gl_state_cache.h"
#include "core/textures/SGTextureCache.h"
#include "gui/graphic/gl_calls.h"

namespace gui
{

namespace
{
constexpr int kFirstLayer = 100;
int g_nextLayer = kFirstLayer;
} // namespace

CTexture::CTexture() : m_layer(g_nextLayer++)
{
}

CTexture::~CTexture() = default;

void CTexture::resetLayerCounter()
{
    // Textures made before the reset keep their numbers, so new ones can share a layer with them.
    g_nextLayer = kFirstLayer;
}

const std::string& CTexture::getTextureName() const
{
    return m_name;
}

void CTexture::setTextureName(const std::string& name)
{
    m_name = name;
}

int CTexture::getLayer() const
{
    return m_layer;
}

void CTexture::setLayer(int layer)
{
    m_layer = layer;
}

unsigned int CTexture::getGLName() const
{
    return m_texture ? m_texture->getName() : 0;
}

int CTexture::getWidth() const
{
    return m_width;
}

int CTexture::getHeight() const
{
    return m_height;
}

void CTexture::load(const std::string& path)
{
    if (m_texture)
    {
        return;
    }
    m_loadPath = path;
    engine2d::SGTextureCache* cache = engine2d::SGTextureCache::sharedTextureCache();
    if (engine2d::SGTexture2D* texture = cache->addImage(path.c_str()))
    {
        // Only the size is learnt now; the GL texture is made again at the first draw.
        m_width = static_cast<int>(texture->getPixelsWide());
        m_height = static_cast<int>(texture->getPixelsHigh());
        // The size has to be read before this call: m_texture does not hold the texture, so the
        // cache's reference may be the last.
        cache->removeTextureForKey(path.c_str());
    }
}

void CTexture::setLoadParams(const std::string& path, int width, int height)
{
    if (m_texture)
    {
        return;
    }
    m_loadPath = path;
    // A zero on either side keeps both old values: 64 × 0 leaves a new texture at 1 × 1.
    if (width != 0 && height != 0)
    {
        m_width = width;
        m_height = height;
    }
}

void CTexture::loadSGTexture2D(const std::string& name, engine2d::SGTexture2D* texture)
{
    m_loadPath.clear();
    m_texture.reset(texture);
    if (texture != nullptr)
    {
        setTextureName(name);
        m_width = static_cast<int>(texture->getPixelsWide());
        m_height = static_cast<int>(texture->getPixelsHigh());
    }
    else
    {
        m_width = 1;
        m_height = 1;
    }
}

void CTexture::bind(IShader* shader)
{
    engine2d::glStateBindTexture2D(getGLName());
    GUI_CHECK_GL("glBindTexture");
    if (shader != nullptr)
    {
        shader->setUniformTexture("in_texture", 0);
    }
}

void CTexture::unbind(IShader*)
{
}

ITexture* CTexture::newClone() const
{
    // The constructor still takes a number from the layer counter, although the clone ends up with
    // its source's layer.
    auto* clone = new CTexture();
    clone->m_name = m_name;
    clone->m_loadPath = m_loadPath;
    clone->m_layer = m_layer;
    clone->m_texture = m_texture;
    clone->m_shader = m_shader;
    return clone;
}

void CTexture::updateSubImage(int, int, int, int, const unsigned char*)
{
}

IShader* CTexture::getShader() const
{
    return m_shader.get();
}

void CTexture::setShader(IShader* shader)
{
    m_shader.reset(shader);
}

bool CTexture::isValid() const
{
    return getGLName() != 0;
}

void CTexture::clear()
{
    if (m_fixed || m_loadPath.empty() || !m_texture)
    {
        return;
    }
    // Still cached by the engine: drop it there too, so the GL texture really goes.
    if (m_texture->retainCount() >= 2)
    {
        engine2d::SGTextureCache::sharedTextureCache()->removeTextureForKey(m_loadPath.c_str());
    }
    m_texture.reset();
}

void CTexture::ensureLoaded(const char* path)
{
    if (m_fixed || m_loadPath.empty())
    {
        return;
    }
    // Has to come before _doLoad, which returns at once while m_texture is set and would ignore a
    // new path.
    clear();
    _doLoad(path != nullptr ? std::string(path) : m_loadPath);
}

engine2d::SGTexture2D* CTexture::_doLoad(const std::string& path)
{
    if (m_texture)
    {
        return m_texture.get();
    }
    // clear later uses this string as the cache key, so it must be the path given to addImage. It
    // also replaces the path that load stored.
    m_loadPath = path;
    engine2d::SGTexture2D* texture =
        engine2d::SGTextureCache::sharedTextureCache()->addImage(path.c_str());
    m_texture.reset(texture);
    // On failure m_texture is empty and the old size stays, so the next ensureLoaded tries again.
    if (texture != nullptr)
    {
        m_width = static_cast<int>(texture->getPixelsWide());
        m_height = static_cast<int>(texture->getPixelsHigh());
    }
    return texture;
}

bool CTexture::isFont() const
{
    return false;
}

void CTexture::setFixed(bool fixed)
{
    m_fixed = fixed;
}

bool CTexture::getFixed() const
{
    return m_fixed;
}

} // namespace gui

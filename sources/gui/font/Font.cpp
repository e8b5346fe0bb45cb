/*
 * Resolves a font name to a face that belongs to the shared text renderer, so nothing is freed
 * here. Glyph caches made by the font get their glyphs through that face.
 */
#include "gui/font/Font.h"

#include "core/log/SGLog.h"
#include "core/text/TextRenderer.h"
#include "core/text/font_lookup.h"
#include "gui/font/FontCache.h"

namespace gui
{

Font::Font(const std::string& path)
{
    _makeFont(path);
}

Font::~Font() = default;

IFontCache* Font::createFontCache(int cellSize, int width, int height)
{
    // The caller receives a newly allocated cache.
    return new FontCache(this, cellSize, width, height);
}

engine2d::FontFace* Font::getFace() const
{
    return m_face;
}

void Font::setFontFile(const std::string& path)
{
    _makeFont(path);
}

void Font::_makeFont(const std::string& path)
{
    if (path == m_path)
    {
        return;
    }
    m_path = path;
    // Cleared first, so a lookup that stops early cannot leave the previous path's face in use.
    m_face = nullptr;
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    if (renderer == nullptr)
    {
        engine2d::SGLogError("gui: font %s not opened, the text renderer is not running",
                             path.c_str());
        return;
    }
    m_face = renderer->faceFor(engine2d::lookUpFont(*renderer, path.c_str(), 0));
}

} // namespace gui

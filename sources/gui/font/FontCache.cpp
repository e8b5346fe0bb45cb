#include "gui/font/FontCache.h"

#include "core/log/SGLog.h"
#include "core/text/TextRenderer.h"
#include "gui/graphic/texture/CTextureFont.h"

#include <algorithm>
#include <cstring>

namespace gui
{

namespace
{
// Full-width punctuation that sits at half its bearing, centred in the line.
bool isFullWidthPunctuation(unsigned int codePoint)
{
    switch (codePoint)
    {
    case 0x3002:
    case 0xFF01:
    case 0xFF0C:
    case 0xFF1B:
    case 0xFF1F:
        return true;
    default:
        return false;
    }
}

// Controls and format characters that no text shows: joiners, variation selectors, marks
// of direction, the byte-order mark. When the font has no glyph for them they stay empty
// rather than drawing a missing-glyph box beside the character they modify.
bool isInvisible(unsigned int codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0xAD ||
           (codePoint >= 0x200B && codePoint <= 0x200F) ||
           (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2060 && codePoint <= 0x206F) ||
           (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || codePoint == 0xFEFF ||
           (codePoint >= 0xE0000 && codePoint <= 0xE0FFF);
}

// Distance from the top of the line box (font size tall) to the baseline: the face's ascender,
// so accents on capitals stay inside the box. A face without an ascender stands on the box's
// bottom.
long baselineOf(const engine2d::FontFaceMetrics& metrics, long size)
{
    return metrics.ascender > 0 ? metrics.ascender : size;
}
} // namespace

FontCache::FontCache(IFont* font, int cellSize, int width, int height)
    : m_width(width), m_height(height), m_font(font), m_cellSize(cellSize),
      m_texture(new CTextureFont(width, height))
{
    _updateCapacity();
}

FontCache::~FontCache()
{
    for (auto& entry : m_glyphs)
    {
        AtlasCache* record = entry.second;
        if (record->users > 0)
        {
            record->_detach();
        }
        else
        {
            delete record;
        }
    }
    m_texture->release();
}

uint64_t FontCache::glyphKey(unsigned int codePoint, int pixelSize)
{
    return codePoint | (static_cast<uint64_t>(static_cast<uint32_t>(pixelSize)) << 32);
}

void FontCache::_updateCapacity()
{
    m_capacity = m_cellSize > 0 ? (m_width / m_cellSize) * (m_height / m_cellSize) : 0;
}

ITexture* FontCache::getTexture() const
{
    return m_texture;
}

int FontCache::cellSizeFor(IFont* font, int pixelSize)
{
    engine2d::FontFace* face = font != nullptr ? font->getFace() : nullptr;
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    int edge = pixelSize;
    engine2d::FontFaceMetrics metrics;
    if (face != nullptr && renderer != nullptr && renderer->faceMetrics(face, pixelSize, metrics))
    {
        const long lineHeight = metrics.ascender - metrics.descender;
        // Wide capitals (W, Cyrillic Zhe) outgrow the line height; the face's largest advance
        // bounds them. A face claiming more than twice the size (a few very wide ligatures, or
        // a bad file) has those glyphs cut to the cell rather than an atlas of a handful of
        // cells.
        const long widest = std::max(lineHeight, metrics.maxAdvance);
        edge = static_cast<int>(std::clamp(widest, static_cast<long>(pixelSize),
                                           2L * pixelSize));
    }
    return edge + 2;
}

int FontCache::getCellCount() const
{
    return m_usedCells;
}

AtlasCache* FontCache::_fetchAtlasCache(unsigned int codePoint, int pixelSize)
{
    AtlasCache*& record = m_glyphs[glyphKey(codePoint, pixelSize)];
    if (record == nullptr)
    {
        record = new AtlasCache(&m_released);
        _makeGlyph(record, codePoint, pixelSize);
    }
    else if (record->stale)
    {
        record->stale = false;
        _makeGlyph(record, codePoint, pixelSize);
    }
    return record;
}

void FontCache::_makeGlyph(AtlasCache* record, unsigned int codePoint, int pixelSize)
{
    m_bitmap.clear();
    engine2d::FontFace* face = m_font ? m_font->getFace() : nullptr;
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    engine2d::FontFaceMetrics metrics;
    if (face == nullptr || renderer == nullptr || pixelSize <= 0 ||
        !renderer->faceMetrics(face, pixelSize, metrics))
    {
        return;
    }
    const unsigned int index = renderer->glyphIndexOf(face, codePoint);
    if (index == 0 && isInvisible(codePoint))
    {
        return;
    }
    // Index 0 is the font's missing-glyph shape: drawn and measured like any other glyph.
    engine2d::RenderedGlyph& glyph = m_rendered;
    if (!renderer->renderGlyph(face, pixelSize, index, glyph))
    {
        engine2d::SGLogError("FontCache: glyph %u of size %d cannot be loaded", codePoint,
                              pixelSize);
        return;
    }
    const long size = pixelSize;
    const long baseline = baselineOf(metrics, size);
    long advance = glyph.advance;
    long left = glyph.left;
    long top = glyph.top;
    long width = glyph.width;
    long height = glyph.rows;
    if (!glyph.pixels.empty() && width > 0 && height > 0)
    {
        m_bitmap._Fill(glyph.pitch, static_cast<int>(height), glyph.pixels.data(), glyph.isMono);
    }
    else if (index == 0)
    {
        // An empty missing-glyph shape: a hollow box of half the size standing on the
        // baseline, so the reader still sees that something is there.
        width = std::max(3L, size / 2);
        height = std::max(3L, size * 7 / 10);
        left = std::max(1L, size / 12);
        top = height;
        advance = std::max(advance, width + 2 * left);
        m_bitmap.fillHollowBox(static_cast<int>(width), static_cast<int>(height),
                               static_cast<int>(std::max(1L, size / 16)));
    }
    else
    {
        // A glyph without ink (a space) still advances.
        record->advance = static_cast<int>(advance);
        return;
    }

    long x = left;
    long y = baseline - top;
    if (isFullWidthPunctuation(codePoint))
    {
        // Full-width punctuation sits centred in the line box, at half its bearing.
        x = left / 2;
        y = (size - height) >> 1;
    }
    record->advance = static_cast<int>(advance);
    record->box = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height)};
}

void FontCache::_makeAtlas(AtlasCache* record)
{
    // A glyph past the end of the atlas has no cell to draw from.
    if (record->cell >= m_capacity || m_cellSize <= 0)
    {
        record->atlasmap = {};
        return;
    }
    const int columns = m_width / m_cellSize;
    const int x = m_cellSize * (record->cell % columns);
    const int y = m_cellSize * (record->cell / columns);
    // A bitmap larger than a cell is cut to the cell, so it never spills into a neighbour;
    // padding at the end of the bitmap's rows is left out.
    const int width = std::min({m_bitmap.width, static_cast<int>(record->box.width), m_cellSize});
    const int height = std::min(m_bitmap.height, m_cellSize);
    if (m_bitmap.data != nullptr && width > 0 && height > 0)
    {
        const unsigned char* pixels = m_bitmap.data;
        if (width != m_bitmap.width)
        {
            m_uploadScratch.resize(static_cast<std::size_t>(width) *
                                   static_cast<std::size_t>(height));
            for (int row = 0; row < height; ++row)
            {
                std::memcpy(&m_uploadScratch[static_cast<std::size_t>(row * width)],
                            m_bitmap.data + static_cast<std::size_t>(row) * m_bitmap.width,
                            static_cast<std::size_t>(width));
            }
            pixels = m_uploadScratch.data();
        }
        m_texture->updateSubImage(x, y, width, height, pixels);
        ++m_uploadCount;
    }
    record->box.width = std::min(record->box.width, static_cast<float>(m_cellSize));
    record->box.height = std::min(record->box.height, static_cast<float>(m_cellSize));
    const float atlasWidth = static_cast<float>(m_width);
    const float atlasHeight = static_cast<float>(m_height);
    record->atlasmap = {static_cast<float>(x) / atlasWidth, static_cast<float>(y) / atlasHeight,
                        static_cast<float>(x + width) / atlasWidth,
                        static_cast<float>(y + height) / atlasHeight};
}

AtlasCache* FontCache::acquireGlyph(unsigned int codePoint, int pixelSize, Atlasmap& atlas,
                                    Block& box, int& advance)
{
    const bool wasStale = [&]
    {
        auto found = m_glyphs.find(glyphKey(codePoint, pixelSize));
        return found != m_glyphs.end() && found->second->stale;
    }();
    AtlasCache* record = _fetchAtlasCache(codePoint, pixelSize);
    // A record rendered again after a reset lost its cell even while texts still hold it.
    const bool needsCell = record->users == 0 ? m_released.erase(record) == 0 : wasStale;
    if (needsCell)
    {
        if (m_usedCells < m_capacity)
        {
            record->cell = m_usedCells++;
        }
        else if (!m_released.empty())
        {
            AtlasCache* evicted = *m_released.begin();
            m_released.erase(m_released.begin());
            record->cell = evicted->cell;
        }
        else
        {
            ++m_usedCells;
            engine2d::SGLogWarning("FontCache overflow:%d, %d, %u", m_cellSize, m_usedCells,
                                  codePoint);
            record->cell = m_usedCells - 1;
        }
        // The bitmap in hand may be another glyph's: render this one again before placing it.
        _makeGlyph(record, codePoint, pixelSize);
        _makeAtlas(record);
    }
    atlas = record->atlasmap;
    box = record->box;
    advance = record->advance;
    record->addRef();
    return record;
}

int FontCache::getAdvance(unsigned int codePoint, int pixelSize)
{
    return _fetchAtlasCache(codePoint, pixelSize)->advance;
}

void FontCache::reset(int cellSize, int width, int height)
{
    if (cellSize == m_cellSize && width == m_width && height == m_height)
    {
        return;
    }
    m_cellSize = cellSize;
    m_usedCells = 0;
    m_released.clear();
    for (auto& entry : m_glyphs)
    {
        entry.second->stale = true;
    }
    if (width != m_width || height != m_height)
    {
        m_width = width;
        m_height = height;
        resizeFontTexture(m_texture, width, height);
    }
    _updateCapacity();
}

} // namespace gui

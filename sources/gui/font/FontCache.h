#pragma once

#include "core/base/Retained.h"
#include "core/text/TextRenderer.h"
#include "gui/font/AtlasCache.h"
#include "gui/font/Bitmap.h"
#include "gui/font/IFont.h"
#include "gui/font/IFontCache.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gui
{

class CTextureFont;

// Glyphs of one font rendered by the engine's text renderer into one alpha atlas of square cells. Each glyph
// (code point and pixel size) gets one record; records that no text uses keep their cell
// until it is needed by another glyph, so asking again costs no rendering or upload. Owns the
// atlas and the records; holds the font.
//
// Every glyph box is placed against one baseline per pixel size, so capitals, digits, small
// letters and ideographs line up. A character the font lacks draws the font's missing-glyph
// shape (or a hollow box when that shape is empty) and advances by its width; invisible
// format characters draw nothing and do not advance.
class FontCache : public IFontCache
{
public:
    FontCache(IFont* font, int cellSize, int width, int height);
    ~FontCache() override;

    AtlasCache* acquireGlyph(unsigned int codePoint, int pixelSize, Atlasmap& atlas, Block& box,
                             int& advance) override;
    int getAdvance(unsigned int codePoint, int pixelSize) override;
    ITexture* getTexture() const override;
    // Starts filling the atlas from cell 0 again and marks every record for rendering;
    // nothing when nothing changed. A new atlas size re-creates the atlas texture.
    void reset(int cellSize, int width, int height) override;
    int getCellCount() const override;

    // The cell edge that holds every glyph of the font up to pixelSize whole: the larger of
    // the face's line height and its largest advance at that size (from the size up to twice
    // the size) and a pixel of room on each side.
    static int cellSizeFor(IFont* font, int pixelSize);

    int getCapacity() const
    {
        return m_capacity;
    }
    int getCellSize() const
    {
        return m_cellSize;
    }
    // Atlas uploads so far; a glyph found in its cell again costs none.
    int getUploadCount() const
    {
        return m_uploadCount;
    }

    AtlasCache* _fetchAtlasCache(unsigned int codePoint, int pixelSize);
    void _makeGlyph(AtlasCache* record, unsigned int codePoint, int pixelSize);
    void _makeAtlas(AtlasCache* record);

private:
    static uint64_t glyphKey(unsigned int codePoint, int pixelSize);
    void _updateCapacity();

    int m_width;
    int m_height;
    engine2d::Retained<IFont> m_font;
    int m_cellSize;
    CTextureFont* m_texture;
    std::map<uint64_t, AtlasCache*> m_glyphs;
    int m_usedCells = 0;
    int m_capacity = 0;
    ReleasedGlyphs m_released;
    Bitmap m_bitmap;
    // The last glyph the renderer gave, whose pixels m_bitmap may point into.
    engine2d::RenderedGlyph m_rendered;
    std::vector<unsigned char> m_uploadScratch;
    int m_uploadCount = 0;
};

} // namespace gui

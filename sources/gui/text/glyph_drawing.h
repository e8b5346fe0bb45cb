#pragma once

#include "gui/font/AtlasCache.h"
#include "gui/gui_types.h"

#include <string>
#include <vector>

namespace gui
{

class IBuffer;
class IRenderBatch;

// The glyphs of a text, one entry per character.
struct GlyphRun
{
    std::vector<Atlasmap> atlasmaps;
    std::vector<Block> boxes;
    std::vector<int> advances;
};

// Acquires each character's glyph from the UI manager's cache for the font size into
// handles (which the caller has emptied) and fills the run. Spaces advance as the font's
// space (half the font size when it has none) and tabs twice the font size, without a glyph; with lineFeedsBreak, line feeds take no glyph and no
// advance. Before the manager's init no glyph is acquired and the others stay empty.
void acquireGlyphs(const std::wstring& text, int fontSize, bool lineFeedsBreak,
                   std::vector<IAtlasRef*>& handles, GlyphRun& run);

// How a text image's glyphs look: the image's colours, outline and clip.
struct GlyphStyle
{
    Color color;
    Color color2;
    Color effectColor;
    bool hasOutline;
    Block clip;
};

// The batch's buffer for the atlas of the UI manager's cache for the font size, with the
// matrix and the batch's clip set; null without a batch or a cache (before the manager's
// init). endGlyphBuffer clears both again.
IBuffer* beginGlyphBuffer(IRenderBatch* batch, int fontSize, const float* matrix);
void endGlyphBuffer(IBuffer* buffer);

// Draws one glyph with its box at the pen: the four outline copies first when outlined, then
// the glyph with the image colour below and the second colour above.
void drawGlyph(IBuffer* buffer, float penX, float penY, const Block& box, const Atlasmap& atlas,
               const GlyphStyle& style);

} // namespace gui

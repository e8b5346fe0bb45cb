#pragma once

#include "core/text/freetype/FontFaceStore.h"
#include "core/text/GlyphBitmapCache.h"
#include "core/text/TextRenderer.h"

#include FT_STROKER_H

#include <cstdint>
#include <unordered_map>

namespace engine2d
{

// The advances and bitmaps of the glyphs of a face store's faces, each asked of FreeType once
// and kept: a text changed a character or two costs no glyph rendering. Not thread-safe.
class FreeTypeGlyphs
{
public:
    explicit FreeTypeGlyphs(FontFaceStore& faces);

    // The glyph's advance in 1/64 pixel at that size; 0 when FreeType cannot load it.
    FT_Pos advanceOf(FT_Face face, int sizePx, FT_UInt index);
    // The glyph's bitmap at the face's current size, filled or, with a stroker, its outline
    // of the given radius. Null when FreeType cannot render it. Valid until the next call.
    const GlyphBitmap* bitmapOf(FT_Face face, int sizePx, FT_UInt index, FT_Stroker stroker,
                                FT_Fixed outlineRadius);

private:
    FontFaceStore& m_faces;
    // Advances in 1/64 pixel by face, size and glyph index.
    std::unordered_map<std::uint64_t, FT_Pos> m_advances;
    GlyphBitmapCache m_bitmaps;
};

// FreeType's stroker for a paint's outline, none when the paint has no outline or the stroker
// cannot be made. The outline is centred on the glyph's edge, half of it outside; outlines
// wider than the largest glyph are drawn at that width.
struct OutlineStroker
{
    FT_Stroker stroker = nullptr;
    FT_Fixed radius = 0;

    OutlineStroker(FT_Library library, const TextPaint& paint);
    ~OutlineStroker();
    OutlineStroker(const OutlineStroker&) = delete;
    OutlineStroker& operator=(const OutlineStroker&) = delete;
};

} // namespace engine2d

/*
 * Loads glyphs through FreeType as advances and coverage bitmaps and keeps the results, so that
 * repeated text is served from memory. FreeType works at whatever size the face has at that
 * moment, so the caller must set the size with FontFaceStore::setSize before asking. An
 * OutlineStroker holds the stroker and radius that make bitmapOf draw an outline instead of a
 * filled glyph.
 */
#include "core/text/freetype/FreeTypeGlyphs.h"

#include FT_GLYPH_H

#include <algorithm>
#include <cstring>

namespace engine2d
{

namespace
{

// Coverage bytes of rendered glyphs kept for reuse: some thousand glyphs of label sizes.
constexpr size_t kGlyphCacheBytes = 4 * 1024 * 1024;

// The coverage of a FreeType bitmap as bytes, a monochrome bitmap's pixels as 0 or 255.
GlyphBitmap coverageOf(const FT_Bitmap& bitmap, int left, int top)
{
    GlyphBitmap glyph;
    glyph.left = left;
    glyph.top = top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned int row = 0; row < bitmap.rows; ++row)
    {
        // Source rows are stepped by pitch, which may include padding, while the copy is packed to
        // width bytes a row.
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        std::uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(row) * bitmap.width;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        {
            std::memcpy(dst, src, bitmap.width);
            continue;
        }
        for (unsigned int col = 0; col < bitmap.width; ++col)
        {
            // The leftmost pixel is the highest bit: column 9 reads byte 1 with mask 0x40.
            dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) != 0 ? 255 : 0;
        }
    }
    return glyph;
}

} // namespace

FreeTypeGlyphs::FreeTypeGlyphs(FontFaceStore& faces) : m_faces(faces), m_bitmaps(kGlyphCacheBytes)
{
}

FT_Pos FreeTypeGlyphs::advanceOf(FT_Face face, int sizePx, FT_UInt index)
{
    // The face id from bit 48, the size from bit 32 and the index below do not overlap while the
    // size is under 65536; layOutText caps it at 1024.
    const std::uint64_t key = (static_cast<std::uint64_t>(m_faces.faceIdOf(face)) << 48) |
                              (static_cast<std::uint64_t>(sizePx) << 32) | index;
    auto found = m_advances.find(key);
    if (found != m_advances.end())
    {
        return found->second;
    }
    FT_Pos advance = 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
    {
        advance = face->glyph->advance.x;
    }
    // A failed load is kept as 0 too, so FreeType is not asked again.
    m_advances.emplace(key, advance);
    return advance;
}

const GlyphBitmap* FreeTypeGlyphs::bitmapOf(FT_Face face, int sizePx, FT_UInt index,
                                            FT_Stroker stroker, FT_Fixed outlineRadius)
{
    const GlyphKey key{m_faces.faceIdOf(face), static_cast<std::uint32_t>(sizePx), index,
                       stroker != nullptr ? outlineRadius : 0};
    if (const GlyphBitmap* found = m_bitmaps.find(key))
    {
        return found;
    }
    if (stroker == nullptr)
    {
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
        {
            return nullptr;
        }
        const FT_GlyphSlot slot = face->glyph;
        return &m_bitmaps.insert(key,
                                 coverageOf(slot->bitmap, slot->bitmap_left, slot->bitmap_top));
    }
    // Embedded bitmaps are skipped because the stroker needs an outline.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0)
    {
        return nullptr;
    }
    FT_Glyph outline = nullptr;
    if (FT_Get_Glyph(face->glyph, &outline) != 0)
    {
        return nullptr;
    }
    const GlyphBitmap* stored = nullptr;
    // On success each call frees the glyph it was given and puts its result in outline; on failure
    // outline keeps the old glyph, so the one FT_Done_Glyph below fits each path.
    if (FT_Glyph_Stroke(&outline, stroker, 1) == 0 &&
        FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
    {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(outline);
        stored = &m_bitmaps.insert(
            key, coverageOf(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top));
    }
    FT_Done_Glyph(outline);
    return stored;
}

OutlineStroker::OutlineStroker(FT_Library library, const TextPaint& paint)
{
    if (!(paint.hasStroke && paint.strokeSize > 0.0f))
    {
        return;
    }
    // FreeType takes the radius in 1/64 pixel and the radius is half the stroke, hence 32: a
    // stroke of 3 pixels gives 96, which is 1.5 pixels on each side.
    radius = static_cast<FT_Fixed>(std::min(paint.strokeSize, static_cast<float>(kMaxFontSizePx)) *
                                   32.0f);
    if (FT_Stroker_New(library, &stroker) != 0)
    {
        stroker = nullptr;
        return;
    }
    FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
}

OutlineStroker::~OutlineStroker()
{
    if (stroker != nullptr)
    {
        FT_Stroker_Done(stroker);
    }
}

} // namespace engine2d

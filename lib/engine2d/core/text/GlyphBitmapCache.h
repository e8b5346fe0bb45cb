#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine2d
{

// One rendered glyph: its coverage (0..255, rows from the top, width bytes a row) and where
// its top-left pixel sits from the pen position on the baseline (up is positive).
struct GlyphBitmap
{
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

// Which glyph a bitmap shows: the face (by the renderer's id), the size in pixels, the glyph
// index, and the outline's radius in 1/64 pixel, 0 for the filled glyph itself.
struct GlyphKey
{
    std::uint32_t faceId = 0;
    std::uint32_t sizePx = 0;
    std::uint32_t glyphIndex = 0;
    std::int64_t outlineRadius = 0;

    bool operator==(const GlyphKey& other) const
    {
        return faceId == other.faceId && sizePx == other.sizePx && glyphIndex == other.glyphIndex &&
               outlineRadius == other.outlineRadius;
    }
};

// Glyph bitmaps rendered once and kept for the text drawn after, so changing a label's text
// costs no glyph rendering for glyphs seen before. The coverage bytes kept are capped: a
// glyph that would pass the cap empties the cache first. Not thread-safe; the renderer
// serialises its calls.
class GlyphBitmapCache
{
public:
    explicit GlyphBitmapCache(std::size_t maxBytes);

    // The bitmap stored for the key, or null. Valid until the next insert or clear.
    const GlyphBitmap* find(const GlyphKey& key) const;
    // Stores the bitmap (replacing one under the same key) and returns the stored copy,
    // valid until the next insert or clear.
    const GlyphBitmap& insert(const GlyphKey& key, GlyphBitmap bitmap);
    void clear();

    std::size_t getGlyphCount() const;
    std::size_t getByteCount() const;

private:
    struct KeyHash
    {
        std::size_t operator()(const GlyphKey& key) const;
    };

    std::size_t m_maxBytes;
    std::size_t m_byteCount = 0;
    std::unordered_map<GlyphKey, GlyphBitmap, KeyHash> m_bitmaps;
};

} // namespace engine2d

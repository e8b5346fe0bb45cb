/*
 * Stores glyph bitmaps by key and keeps a running total of their coverage bytes. insert checks
 * that total against the cap and, instead of evicting single glyphs, empties the whole map when
 * the new bitmap would not fit.
 */
#include "core/text/GlyphBitmapCache.h"

#include <utility>

namespace engine2d
{

std::size_t GlyphBitmapCache::KeyHash::operator()(const GlyphKey& key) const
{
    // Face ids and sizes are small; the glyph index varies most, so it takes the low bits.
    std::uint64_t hash = (static_cast<std::uint64_t>(key.faceId) << 48) ^
                         (static_cast<std::uint64_t>(key.sizePx) << 32) ^ key.glyphIndex;
    // Radius 0 leaves the hash unchanged; the multiplication spreads small radii over the high
    // bits too.
    hash ^= static_cast<std::uint64_t>(key.outlineRadius) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

GlyphBitmapCache::GlyphBitmapCache(std::size_t maxBytes) : m_maxBytes(maxBytes)
{
}

const GlyphBitmap* GlyphBitmapCache::find(const GlyphKey& key) const
{
    const auto found = m_bitmaps.find(key);
    return found != m_bitmaps.end() ? &found->second : nullptr;
}

const GlyphBitmap& GlyphBitmapCache::insert(const GlyphKey& key, GlyphBitmap bitmap)
{
    const auto old = m_bitmaps.find(key);
    if (old != m_bitmaps.end())
    {
        // Taken off before the cap check, so a replacement is not counted twice.
        m_byteCount -= old->second.coverage.size();
        m_bitmaps.erase(old);
    }
    // With a cap of 100, 90 bytes held and 20 coming, the cache is emptied and then holds 20. A
    // bitmap larger than the cap is still stored, alone.
    if (m_byteCount + bitmap.coverage.size() > m_maxBytes)
    {
        clear();
    }
    m_byteCount += bitmap.coverage.size();
    return m_bitmaps.insert_or_assign(key, std::move(bitmap)).first->second;
}

void GlyphBitmapCache::clear()
{
    m_bitmaps.clear();
    m_byteCount = 0;
}

std::size_t GlyphBitmapCache::getGlyphCount() const
{
    return m_bitmaps.size();
}

std::size_t GlyphBitmapCache::getByteCount() const
{
    return m_byteCount;
}

} // namespace engine2d

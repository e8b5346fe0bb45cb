#include "core/text/GlyphBitmapCache.h"

#include <gtest/gtest.h>

using engine2d::GlyphBitmap;
using engine2d::GlyphBitmapCache;
using engine2d::GlyphKey;

namespace
{
GlyphBitmap bitmapOfBytes(int bytes, std::uint8_t value = 1)
{
    GlyphBitmap bitmap;
    bitmap.width = bytes;
    bitmap.rows = 1;
    bitmap.coverage.assign(static_cast<size_t>(bytes), value);
    return bitmap;
}
} // namespace

TEST(GlyphBitmapCache, EveryPartOfTheKeyTellsGlyphsApart)
{
    GlyphBitmapCache cache(1000);
    const GlyphKey base{1, 18, 40, 0};
    const GlyphKey others[] = {
        {2, 18, 40, 0},  // another face
        {1, 19, 40, 0},  // another size
        {1, 18, 41, 0},  // another glyph
        {1, 18, 40, 64}, // the glyph's outline
    };
    cache.insert(base, bitmapOfBytes(1, 0));
    for (size_t i = 0; i < std::size(others); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache.find(others[i]), nullptr);
        cache.insert(others[i], bitmapOfBytes(1, static_cast<std::uint8_t>(i + 1)));
    }
    ASSERT_NE(cache.find(base), nullptr);
    EXPECT_EQ(cache.find(base)->coverage[0], 0);
    for (size_t i = 0; i < std::size(others); ++i)
    {
        ASSERT_NE(cache.find(others[i]), nullptr);
        EXPECT_EQ(cache.find(others[i])->coverage[0], i + 1);
    }
}

TEST(GlyphBitmapCache, BytesStayUnderTheCap)
{
    GlyphBitmapCache cache(100);
    cache.insert({0, 10, 1, 0}, bitmapOfBytes(60));
    // The same key again replaces the bitmap and its bytes.
    cache.insert({0, 10, 1, 0}, bitmapOfBytes(70));
    EXPECT_EQ(cache.getGlyphCount(), 1u);
    EXPECT_EQ(cache.getByteCount(), 70u);

    cache.insert({0, 10, 2, 0}, bitmapOfBytes(30));
    EXPECT_EQ(cache.getByteCount(), 100u);
    // One byte past the cap empties the cache before the new glyph goes in.
    const GlyphBitmap& stored = cache.insert({0, 10, 3, 0}, bitmapOfBytes(1, 7));
    EXPECT_EQ(stored.coverage[0], 7);
    EXPECT_EQ(cache.getGlyphCount(), 1u);
    EXPECT_EQ(cache.getByteCount(), 1u);
    EXPECT_EQ(cache.find({0, 10, 1, 0}), nullptr);

    // A glyph larger than the whole cap is still kept, alone.
    cache.insert({0, 10, 4, 0}, bitmapOfBytes(500));
    EXPECT_EQ(cache.getGlyphCount(), 1u);
    cache.clear();
    EXPECT_EQ(cache.getGlyphCount(), 0u);
    EXPECT_EQ(cache.getByteCount(), 0u);
}

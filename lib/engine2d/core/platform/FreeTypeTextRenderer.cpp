#include "core/platform/FreeTypeTextRenderer.h"

#include "core/log/SGLog.h"
#include "core/platform/GlyphBitmapCache.h"
#include "core/support/utf_conversion.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace engine2d
{

namespace
{

// Family of the font used for characters the named font lacks: it covers Chinese as well as
// Latin, and the setup script installs it.
constexpr const char* kFallbackFamily = "WenQuanYi Micro Hei";
constexpr const char* kSystemFamily = "sans-serif";
// Glyph sizes past this are refused: a label cannot show them and FreeType would allocate
// bitmaps of that size.
constexpr int kMaxFontSizePx = 1024;
// Drop shadows are black at one third opacity, the usual look of the platform's shadows.
constexpr double kShadowAlpha = 1.0 / 3.0;
// Coverage bytes of rendered glyphs kept for reuse: some thousand glyphs of label sizes.
constexpr size_t kGlyphCacheBytes = 4 * 1024 * 1024;

bool isBreakSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Scripts written without spaces: a line may break before or after any of these.
bool isIdeograph(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// The family a caller's font name asks for: the last path component without its extension.
// A name that is not UTF-8 or is empty asks for the system font.
std::string familyForName(const std::string& name)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(name.data());
    if (name.empty() || !isLegalUtf8String(&begin, begin + name.size()))
    {
        return kSystemFamily;
    }
    std::string family = name;
    const size_t slash = family.find_last_of('/');
    if (slash != std::string::npos)
    {
        family.erase(0, slash + 1);
    }
    const size_t dot = family.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
    {
        family.erase(dot);
    }
    return family.empty() ? kSystemFamily : family;
}

struct Glyph
{
    char32_t code = 0;
    FT_Face face = nullptr;
    FT_UInt index = 0;
    float advance = 0.0f;
};

struct Line
{
    std::vector<Glyph> glyphs;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
};

// A layout of this renderer: its lines, and the text, font and width they were made from, so
// that a box of another width can wrap them again.
struct FreeTypeLayout : TextLayout
{
    std::string text;
    TextFont font;
    float maxWidth = 0.0f;
    // Some line ended before its paragraph did: another width may break the lines elsewhere.
    bool isWrapped = false;
    std::vector<Line> lines;
};

float lineWidth(const std::vector<Glyph>& glyphs, size_t begin, size_t end)
{
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i)
    {
        width += glyphs[i].advance;
    }
    return width;
}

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
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        std::uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(row) * bitmap.width;
        if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
        {
            std::memcpy(dst, src, bitmap.width);
            continue;
        }
        for (unsigned int col = 0; col < bitmap.width; ++col)
        {
            dst[col] = (src[col >> 3] & (0x80 >> (col & 7))) != 0 ? 255 : 0;
        }
    }
    return glyph;
}

// The pixels of a glyph placed with its pen position at (originX, baseline) that fall inside a
// canvas: the glyph's rows and columns [firstRow, endRow) and [firstCol, endCol), and where its
// top-left pixel lands.
struct GlyphSpan
{
    int left = 0;
    int top = 0;
    int firstRow = 0;
    int endRow = 0;
    int firstCol = 0;
    int endCol = 0;
};

GlyphSpan spanOf(const GlyphBitmap& glyph, int originX, int baseline, int width, int height)
{
    GlyphSpan span;
    span.left = originX + glyph.left;
    span.top = baseline - glyph.top;
    span.firstRow = std::max(0, -span.top);
    span.endRow = std::min(glyph.rows, height - span.top);
    span.firstCol = std::max(0, -span.left);
    span.endCol = std::min(glyph.width, width - span.left);
    return span;
}

// Coverage of one glyph placed with its pen position at (originX, baseline), combined into a
// canvas-sized mask by taking the maximum.
void blitCoverage(const GlyphBitmap& glyph, int originX, int baseline,
                  std::vector<std::uint8_t>& mask, int width, int height)
{
    const GlyphSpan span = spanOf(glyph, originX, baseline, width, height);
    for (int row = span.firstRow; row < span.endRow; ++row)
    {
        const std::uint8_t* src = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
        std::uint8_t* dst =
            mask.data() + static_cast<size_t>(span.top + row) * width + span.left;
        for (int col = span.firstCol; col < span.endCol; ++col)
        {
            dst[col] = std::max(dst[col], src[col]);
        }
    }
}

// One glyph of a plain fill written into a canvas that holds nothing but clear pixels and
// earlier glyphs of the same fill, each pixel as the texel of its coverage. A texel's alpha is
// its coverage (a clear pixel is the texel of none), so where glyphs overlap the larger
// coverage stays, as with the mask's maximum.
void blitTexels(const GlyphBitmap& glyph, int originX, int baseline,
                const std::uint32_t* texels, TextCanvas& canvas)
{
    const GlyphSpan span = spanOf(glyph, originX, baseline, canvas.width, canvas.height);
    for (int row = span.firstRow; row < span.endRow; ++row)
    {
        const std::uint8_t* src = glyph.coverage.data() + static_cast<size_t>(row) * glyph.width;
        unsigned char* dst =
            canvas.pixels + (static_cast<size_t>(span.top + row) * canvas.width + span.left) * 4;
        // Every pixel is rewritten, unchanged ones with their own texel: no branch on the
        // glyph's shape.
        for (int col = span.firstCol; col < span.endCol; ++col)
        {
            const std::uint8_t coverage = std::max(src[col], dst[col * 4 + 3]);
            std::memcpy(dst + col * 4, &texels[coverage], 4);
        }
    }
}

// Whether every byte of the canvas is 0, as in a picture just made.
bool isClear(const TextCanvas& canvas)
{
    const size_t byteCount = static_cast<size_t>(canvas.width) * canvas.height * 4;
    // Each byte equal to the one after it and the first 0: all are 0.
    return byteCount == 0 || (canvas.pixels[0] == 0 &&
                              std::memcmp(canvas.pixels, canvas.pixels + 1, byteCount - 1) == 0);
}

// One pass of a box blur along rows or columns; three passes approximate a Gaussian.
void boxBlur(std::vector<float>& values, int width, int height, int radius, bool alongRows)
{
    const int length = alongRows ? width : height;
    const int lines = alongRows ? height : width;
    std::vector<float> line(static_cast<size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l)
    {
        auto at = [&](int i) -> float&
        {
            return alongRows ? values[static_cast<size_t>(l) * width + i]
                             : values[static_cast<size_t>(i) * width + l];
        };
        for (int i = 0; i < length; ++i)
        {
            line[static_cast<size_t>(i)] = at(i);
        }
        float sum = 0.0f;
        for (int i = -radius; i <= radius; ++i)
        {
            if (i >= 0 && i < length)
            {
                sum += line[static_cast<size_t>(i)];
            }
        }
        for (int i = 0; i < length; ++i)
        {
            at(i) = sum * scale;
            const int out = i - radius;
            const int in = i + radius + 1;
            if (out >= 0)
            {
                sum -= line[static_cast<size_t>(out)];
            }
            if (in < length)
            {
                sum += line[static_cast<size_t>(in)];
            }
        }
    }
}

// The radius of each of the shadow's three box-blur passes. A blur wider than the text's box
// looks no different and would only grow the picture, so it is cut to the box's larger side.
int shadowBlurRadius(const TextPaint& paint, float boxWidth, float boxHeight)
{
    const float blur = std::isfinite(paint.shadowBlur) ? paint.shadowBlur : 0.0f;
    const float limit = std::clamp(std::max(boxWidth, boxHeight), 0.0f, 65535.0f);
    return static_cast<int>(std::lround(std::clamp(blur * 0.5f, 0.0f, limit)));
}

float linesHeight(const std::vector<Line>& lines)
{
    float height = 0.0f;
    for (const Line& line : lines)
    {
        height += line.ascent + line.descent;
    }
    return height;
}

// Grows box to take in the bitmap of a glyph placed with its pen position at (originX,
// baseline).
void uniteInk(TextInkBox& box, const GlyphBitmap& glyph, int originX, int baseline)
{
    if (glyph.width <= 0 || glyph.rows <= 0)
    {
        return;
    }
    const TextInkBox ink{originX + glyph.left, baseline - glyph.top,
                         originX + glyph.left + glyph.width, baseline - glyph.top + glyph.rows};
    if (box.isEmpty())
    {
        box = ink;
        return;
    }
    box.left = std::min(box.left, ink.left);
    box.top = std::min(box.top, ink.top);
    box.right = std::max(box.right, ink.right);
    box.bottom = std::max(box.bottom, ink.bottom);
}

// The text layer is composited in integers: alpha in units of 1/255³ (kOpaque is 1) and
// colour channels in 1/255³ of a byte value, which holds the premultiplied fill, the outline
// over it and the canvas below without rounding until each result byte.
constexpr std::uint64_t kOpaque = 255u * 255u * 255u;

std::uint32_t toColorByte(float value)
{
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The layer's alpha from the fill and outline coverage: the outline painted over the fill.
std::uint64_t layerAlpha(std::uint32_t fill, std::uint32_t outline)
{
    return (outline * 255u + fill * (255u - outline)) * 255u;
}

// Why FreeType did not open the font file at path, for its load-failure line.
std::string fontFailureCause(const std::string& path, FT_Error error)
{
    std::error_code sizeError;
    if (std::filesystem::file_size(path, sizeError) == 0 && !sizeError)
    {
        return "empty file; the default sans is used instead";
    }
    return "not a font (FreeType error " + std::to_string(error) +
           "); the default sans is used instead";
}

} // namespace

struct FreeTypeTextRenderer::Impl
{
    FT_Library library = nullptr;
    FcConfig* config = nullptr;
    // Open faces by "file:index"; names resolved to those keys.
    std::unordered_map<std::string, FT_Face> faces;
    std::unordered_map<std::string, FT_Face> facesByName;
    std::unordered_set<std::string> fontFolders;
    // Faces opened from bytes by the name they were given under (null when the bytes are no
    // font), and the bytes, which FreeType reads for as long as the face is open.
    std::unordered_map<std::string, FT_Face> facesFromData;
    std::vector<ByteBuffer> fontData;
    // Advances in 1/64 pixel by face, size and glyph index.
    std::unordered_map<uint64_t, FT_Pos> advances;
    std::unordered_map<FT_Face, uint32_t> faceIds;
    FT_Face lastFace = nullptr;
    uint32_t lastFaceId = 0;
    GlyphBitmapCache glyphs{kGlyphCacheBytes};
    // Coverage masks drawLines fills, kept so that each text drawn needs no allocation.
    std::vector<std::uint8_t> fillMask;
    std::vector<std::uint8_t> strokeMask;
    // fillOverClearTable's table and its colour (none at first).
    std::uint32_t fillOverClear[256] = {};
    std::uint32_t fillOverClearColor = 0xFFFFFFFFu;

    ~Impl()
    {
        for (auto& entry : faces)
        {
            FT_Done_Face(entry.second);
        }
        if (library != nullptr)
        {
            FT_Done_FreeType(library);
        }
        if (config != nullptr)
        {
            FcConfigDestroy(config);
        }
    }

    // The face of a font file, opened once.
    FT_Face openFile(const std::string& path, int index)
    {
        const std::string key = path + ":" + std::to_string(index);
        auto found = faces.find(key);
        if (found != faces.end())
        {
            return found->second;
        }
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Face(library, path.c_str(), index, &face);
        if (error != 0)
        {
            SGLogLoadFailure("font", path, fontFailureCause(path, error));
            return nullptr;
        }
        faces.emplace(key, face);
        faceIds.emplace(face, static_cast<uint32_t>(faceIds.size()));
        return face;
    }

    // Opens the bytes as a font, kept under name; null, after logging, when they are none.
    FT_Face openData(const std::string& name, ByteBuffer bytes)
    {
        FT_Face face = nullptr;
        const FT_Error error = FT_New_Memory_Face(
            library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
        if (error != 0)
        {
            SGLogLoadFailure("font", name,
                             "not a font (FreeType error " + std::to_string(error) +
                                 "); the default sans is used instead");
            facesFromData.emplace(name, nullptr);
            return nullptr;
        }
        fontData.push_back(std::move(bytes));
        faces.emplace("data:" + name, face);
        faceIds.emplace(face, static_cast<uint32_t>(faceIds.size()));
        facesFromData.emplace(name, face);
        return face;
    }

    FT_Face openPattern(FcPattern* font)
    {
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
        {
            return nullptr;
        }
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return openFile(reinterpret_cast<const char*>(file), index);
    }

    // The font whose PostScript name is name, among the system's and the program's fonts.
    FT_Face openPostScriptName(const std::string& name)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_POSTSCRIPT_NAME,
                           reinterpret_cast<const FcChar8*>(name.c_str()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
        FcFontSet* fonts = FcFontList(config, pattern, objects);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        FT_Face face = nullptr;
        if (fonts != nullptr)
        {
            for (int i = 0; i < fonts->nfont && face == nullptr; ++i)
            {
                face = openPattern(fonts->fonts[i]);
            }
            FcFontSetDestroy(fonts);
        }
        return face;
    }

    // Fontconfig's best match for the family: the family itself when it is there, else its
    // configured substitute or the default font.
    FT_Face openMatch(const std::string& family)
    {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr)
        {
            return nullptr;
        }
        FT_Face face = openPattern(match);
        FcPatternDestroy(match);
        return face;
    }

    // The face for a caller's font name; the system font when the name finds nothing.
    FT_Face faceFor(const std::string& name)
    {
        auto found = facesByName.find(name);
        if (found != facesByName.end())
        {
            return found->second;
        }
        auto fromData = facesFromData.find(name);
        FT_Face face = fromData != facesFromData.end() ? fromData->second : nullptr;
        std::error_code error;
        if (face == nullptr && !name.empty() && name[0] == '/' &&
            std::filesystem::is_regular_file(name, error))
        {
            face = openFile(name, 0);
        }
        const std::string family = familyForName(name);
        if (face == nullptr)
        {
            face = openPostScriptName(family);
        }
        if (face == nullptr)
        {
            face = openMatch(family);
        }
        if (face == nullptr && family != kSystemFamily)
        {
            face = openMatch(kSystemFamily);
        }
        facesByName.emplace(name, face);
        return face;
    }

    // The renderer's id of an open face. The last face asked for is kept: a text's glyphs
    // mostly come from one face, and faces stay open as long as the renderer.
    uint32_t faceIdOf(FT_Face face)
    {
        if (face != lastFace)
        {
            lastFaceId = faceIds[face];
            lastFace = face;
        }
        return lastFaceId;
    }

    FT_Face fallbackFace()
    {
        return faceFor(kFallbackFamily);
    }

    bool setSize(FT_Face face, int sizePx)
    {
        if (face == nullptr)
        {
            return false;
        }
        if (face->size != nullptr && face->size->metrics.y_ppem == sizePx &&
            face->size->metrics.x_ppem == sizePx)
        {
            return true;
        }
        return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizePx)) == 0;
    }

    FT_Pos advanceOf(FT_Face face, int sizePx, FT_UInt index)
    {
        const uint64_t key = (static_cast<uint64_t>(faceIdOf(face)) << 48) |
                             (static_cast<uint64_t>(sizePx) << 32) | index;
        auto found = advances.find(key);
        if (found != advances.end())
        {
            return found->second;
        }
        FT_Pos advance = 0;
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0)
        {
            advance = face->glyph->advance.x;
        }
        advances.emplace(key, advance);
        return advance;
    }

    // The glyph's bitmap at the face's current size, filled or, with a stroker, its outline
    // of the given radius; rendered on first use and kept. Null when FreeType cannot render it.
    const GlyphBitmap* glyphBitmap(FT_Face face, int sizePx, FT_UInt index, FT_Stroker stroker,
                                   FT_Fixed outlineRadius)
    {
        const GlyphKey key{faceIdOf(face), static_cast<uint32_t>(sizePx), index,
                           stroker != nullptr ? outlineRadius : 0};
        if (const GlyphBitmap* found = glyphs.find(key))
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
            return &glyphs.insert(key,
                                  coverageOf(slot->bitmap, slot->bitmap_left, slot->bitmap_top));
        }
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
        if (FT_Glyph_Stroke(&outline, stroker, 1) == 0 &&
            FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
        {
            auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(outline);
            stored = &glyphs.insert(
                key, coverageOf(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top));
        }
        FT_Done_Glyph(outline);
        return stored;
    }

    // Breaks the text into lines at line feeds and wraps each paragraph to maxWidth.
    bool layout(const std::string& text, const TextFont& font, float maxWidth,
                FreeTypeLayout& laid)
    {
        laid.text = text;
        laid.font = font;
        laid.maxWidth = maxWidth;
        laid.isWrapped = false;
        laid.lines.clear();
        laid.width = 0.0f;
        laid.height = 0.0f;
        if (font.sizePx <= 0 || font.sizePx > kMaxFontSizePx)
        {
            SGLogFormat("text: font size %d is not between 1 and %d", font.sizePx, kMaxFontSizePx);
            return false;
        }
        FT_Face primary = faceFor(font.name);
        if (!setSize(primary, font.sizePx))
        {
            SGLogFormat("text: no font for \"%s\" at %d pixels", font.name.c_str(), font.sizePx);
            return false;
        }
        FT_Face fallback = fallbackFace();
        if (fallback != primary && !setSize(fallback, font.sizePx))
        {
            fallback = nullptr;
        }

        // Text is drawn up to its first ill-formed sequence.
        std::u32string codes;
        decodeUtf8(text, codes, IllFormedPolicy::kStop);
        size_t start = 0;
        while (true)
        {
            size_t end = codes.find(U'\n', start);
            const bool isLast = end == std::u32string::npos;
            if (isLast)
            {
                end = codes.size();
            }
            std::vector<Glyph> glyphs;
            glyphs.reserve(end - start);
            for (size_t i = start; i < end; ++i)
            {
                Glyph glyph;
                glyph.code = codes[i];
                glyph.face = primary;
                glyph.index = FT_Get_Char_Index(primary, codes[i]);
                if (glyph.index == 0 && fallback != nullptr)
                {
                    const FT_UInt other = FT_Get_Char_Index(fallback, codes[i]);
                    if (other != 0)
                    {
                        glyph.face = fallback;
                        glyph.index = other;
                    }
                }
                glyph.advance =
                    static_cast<float>(advanceOf(glyph.face, font.sizePx, glyph.index)) / 64.0f;
                glyphs.push_back(glyph);
            }
            laid.isWrapped |= wrapParagraph(glyphs, maxWidth, primary, laid.lines);
            if (isLast)
            {
                break;
            }
            start = end + 1;
        }
        for (const Line& line : laid.lines)
        {
            laid.width = std::max(laid.width, line.width);
            laid.height += line.ascent + line.descent;
        }
        return true;
    }

    static void finishLine(std::vector<Glyph>&& glyphs, FT_Face primary, std::vector<Line>& lines)
    {
        Line line;
        line.glyphs = std::move(glyphs);
        line.width = lineWidth(line.glyphs, 0, line.glyphs.size());
        line.ascent = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
        line.descent = static_cast<float>(-primary->size->metrics.descender) / 64.0f;
        for (const Glyph& glyph : line.glyphs)
        {
            line.ascent = std::max(line.ascent,
                                   static_cast<float>(glyph.face->size->metrics.ascender) / 64.0f);
            line.descent = std::max(
                line.descent, static_cast<float>(-glyph.face->size->metrics.descender) / 64.0f);
        }
        lines.push_back(std::move(line));
    }

    // Greedy wrapping: a line ends at the last space or ideograph boundary that fits; a word
    // wider than the line breaks where it stops fitting. Every line takes at least one glyph,
    // so the walk always moves on. True when the paragraph took more than one line.
    static bool wrapParagraph(const std::vector<Glyph>& glyphs, float maxWidth, FT_Face primary,
                              std::vector<Line>& lines)
    {
        size_t pos = 0;
        if (glyphs.empty())
        {
            finishLine({}, primary, lines);
            return false;
        }
        const size_t firstLine = lines.size();
        while (pos < glyphs.size())
        {
            float width = 0.0f;
            size_t k = pos;
            size_t lastBreak = pos;
            for (; k < glyphs.size(); ++k)
            {
                const char32_t code = glyphs[k].code;
                if (k > pos && isIdeograph(code))
                {
                    lastBreak = k;
                }
                if (k > pos && !isBreakSpace(code) && width + glyphs[k].advance > maxWidth)
                {
                    break;
                }
                width += glyphs[k].advance;
                if (isBreakSpace(code) || isIdeograph(code))
                {
                    lastBreak = k + 1;
                }
            }
            size_t end = k;
            if (k < glyphs.size() && lastBreak > pos)
            {
                end = lastBreak;
            }
            // Spaces at a wrap go; those ending the paragraph stay and count.
            size_t trimmed = end;
            while (end < glyphs.size() && trimmed > pos && isBreakSpace(glyphs[trimmed - 1].code))
            {
                --trimmed;
            }
            finishLine(std::vector<Glyph>(glyphs.begin() + static_cast<long>(pos),
                                          glyphs.begin() + static_cast<long>(trimmed)),
                       primary, lines);
            pos = end;
            while (pos < glyphs.size() && end < glyphs.size() && isBreakSpace(glyphs[pos].code))
            {
                ++pos;
            }
        }
        return lines.size() - firstLine > 1;
    }

    // The texel a fill of that colour leaves on a clear pixel at each coverage, what the sums
    // of drawLines reduce to there. Made again only when the colour changes.
    const std::uint32_t* fillOverClearTable(const std::uint32_t (&fill)[3])
    {
        const std::uint32_t color = fill[0] << 16 | fill[1] << 8 | fill[2];
        if (color == fillOverClearColor)
        {
            return fillOverClear;
        }
        for (std::uint32_t coverage = 0; coverage < 256; ++coverage)
        {
            unsigned char* texel = reinterpret_cast<unsigned char*>(&fillOverClear[coverage]);
            for (int c = 0; c < 3; ++c)
            {
                texel[c] = static_cast<unsigned char>(
                    (std::uint64_t{fill[c]} * coverage * 255u * 255u + kOpaque / 2) / kOpaque);
            }
            texel[3] = static_cast<unsigned char>(coverage);
        }
        fillOverClearColor = color;
        return fillOverClear;
    }

    // FreeType's stroker for the paint's outline, none when the paint has no outline or the
    // stroker cannot be made. The outline is centred on the glyph's edge, half of it outside;
    // outlines wider than the largest glyph are drawn at that width.
    struct OutlineStroker
    {
        FT_Stroker stroker = nullptr;
        FT_Fixed radius = 0;

        OutlineStroker(FT_Library library, const TextPaint& paint)
        {
            if (!(paint.hasStroke && paint.strokeSize > 0.0f))
            {
                return;
            }
            radius = static_cast<FT_Fixed>(
                std::min(paint.strokeSize, static_cast<float>(kMaxFontSizePx)) * 32.0f);
            if (FT_Stroker_New(library, &stroker) != 0)
            {
                stroker = nullptr;
                return;
            }
            FT_Stroker_Set(stroker, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                           0);
        }
        ~OutlineStroker()
        {
            if (stroker != nullptr)
            {
                FT_Stroker_Done(stroker);
            }
        }
        OutlineStroker(const OutlineStroker&) = delete;
        OutlineStroker& operator=(const OutlineStroker&) = delete;
    };

    // Calls place(glyph, originX, baseline) for each glyph that shows of the lines laid into
    // the box (left, top, width), with its pen position, the face sized for the font.
    template <typename Place>
    void forEachPlacedGlyph(const std::vector<Line>& lines, const TextFont& font, float left,
                            float top, float width, TextHAlign align, Place&& place)
    {
        float lineTop = top;
        for (const Line& line : lines)
        {
            float penX = left;
            if (align == TextHAlign::kRight)
            {
                penX = left + width - line.width;
            }
            else if (align == TextHAlign::kCenter)
            {
                penX = left + (width - line.width) * 0.5f;
            }
            // Rounded half up, so that a box moved by whole pixels moves its glyphs alike.
            const int baseline = static_cast<int>(std::floor(lineTop + line.ascent + 0.5f));
            for (const Glyph& glyph : line.glyphs)
            {
                const int originX = static_cast<int>(std::floor(penX + 0.5f));
                penX += glyph.advance;
                // Another text may have sized the face since the layout: glyphs render at its size.
                if (glyph.index == 0 || isBreakSpace(glyph.code) || !setSize(glyph.face, font.sizePx))
                {
                    continue;
                }
                place(glyph, originX, baseline);
            }
            lineTop += line.ascent + line.descent;
        }
    }

    // The lines a layout is drawn with into a box of that width: its own, or its text wrapped
    // again into rewrapped when the width could break it elsewhere. Null when no font can be
    // had.
    const std::vector<Line>* linesForWidth(const FreeTypeLayout& laid, float width,
                                           FreeTypeLayout& rewrapped)
    {
        // Lines no wider than the box and unbroken by wrapping wrap no differently in it.
        if (width == laid.maxWidth || (!laid.isWrapped && width >= laid.width))
        {
            return &laid.lines;
        }
        return layout(laid.text, laid.font, width, rewrapped) ? &rewrapped.lines : nullptr;
    }

    // The pixels drawLines paints with the same arguments, wherever they fall.
    TextInkBox inkOf(const std::vector<Line>& lines, const TextFont& font, const TextPaint& paint,
                     float left, float top, float width, TextHAlign align)
    {
        TextInkBox ink;
        const OutlineStroker outline(library, paint);
        forEachPlacedGlyph(
            lines, font, left, top, width, align,
            [&](const Glyph& glyph, int originX, int baseline)
            {
                if (outline.stroker != nullptr)
                {
                    if (const GlyphBitmap* stroked = glyphBitmap(
                            glyph.face, font.sizePx, glyph.index, outline.stroker, outline.radius))
                    {
                        uniteInk(ink, *stroked, originX, baseline);
                    }
                }
                if (const GlyphBitmap* filled =
                        glyphBitmap(glyph.face, font.sizePx, glyph.index, nullptr, 0))
                {
                    uniteInk(ink, *filled, originX, baseline);
                }
            });
        if (paint.hasShadow && !ink.isEmpty())
        {
            // The text's ink moved by the offset (y pointing up) and spread by the blur passes.
            const int dx = static_cast<int>(std::lround(paint.shadowOffsetX));
            const int dy = -static_cast<int>(std::lround(paint.shadowOffsetY));
            const int reach = 3 * shadowBlurRadius(paint, width, linesHeight(lines));
            ink.left = std::min(ink.left, ink.left + dx - reach);
            ink.top = std::min(ink.top, ink.top + dy - reach);
            ink.right = std::max(ink.right, ink.right + dx + reach);
            ink.bottom = std::max(ink.bottom, ink.bottom + dy + reach);
        }
        return ink;
    }

    // Draws laid-out lines into the box (left, top, width) of the canvas, as draw describes.
    bool drawLines(const std::vector<Line>& lines, const TextFont& font, const TextPaint& paint,
                   float left, float top, float width, TextHAlign align, TextCanvas& canvas)
    {
        const int canvasWidth = canvas.width;
        const int canvasHeight = canvas.height;
        const size_t pixelCount = static_cast<size_t>(canvasWidth) * canvasHeight;
        const std::uint32_t fill[3] = {toColorByte(paint.fill[0]), toColorByte(paint.fill[1]),
                                       toColorByte(paint.fill[2])};
        // A plain fill over a clear canvas, the whole of a plain label's new picture, is written
        // as texels glyph by glyph: no mask and no pass over the pixels the glyphs leave clear.
        const bool hasOutline = paint.hasStroke && paint.strokeSize > 0.0f;
        const std::uint32_t* plainTexels = !paint.hasShadow && !hasOutline && isClear(canvas)
                                               ? fillOverClearTable(fill)
                                               : nullptr;
        fillMask.assign(plainTexels != nullptr ? 0 : pixelCount, 0);
        strokeMask.clear();
        if (hasOutline)
        {
            strokeMask.assign(pixelCount, 0);
        }
        {
            const OutlineStroker outline(library, paint);
            forEachPlacedGlyph(
                lines, font, left, top, width, align,
                [&](const Glyph& glyph, int originX, int baseline)
                {
                    if (outline.stroker != nullptr)
                    {
                        if (const GlyphBitmap* stroked =
                                glyphBitmap(glyph.face, font.sizePx, glyph.index, outline.stroker,
                                            outline.radius))
                        {
                            blitCoverage(*stroked, originX, baseline, strokeMask, canvasWidth,
                                         canvasHeight);
                        }
                    }
                    const GlyphBitmap* filled =
                        glyphBitmap(glyph.face, font.sizePx, glyph.index, nullptr, 0);
                    if (filled != nullptr && plainTexels != nullptr)
                    {
                        blitTexels(*filled, originX, baseline, plainTexels, canvas);
                    }
                    else if (filled != nullptr)
                    {
                        blitCoverage(*filled, originX, baseline, fillMask, canvasWidth,
                                     canvasHeight);
                    }
                });
        }
        if (plainTexels != nullptr)
        {
            return true;
        }

        // The shadow's share of each pixel's alpha, in the layer's units.
        std::vector<std::uint32_t> shadowAlpha;
        if (paint.hasShadow)
        {
            // The shadow's y offset points up, rows go down.
            const int dx = static_cast<int>(std::lround(paint.shadowOffsetX));
            const int dy = -static_cast<int>(std::lround(paint.shadowOffsetY));
            // The picture has room for the offsets, so they are within its size.
            std::vector<float> shadow(pixelCount, 0.0f);
            for (int y = 0; y < canvasHeight; ++y)
            {
                const int sy = y - dy;
                if (sy < 0 || sy >= canvasHeight)
                {
                    continue;
                }
                for (int x = 0; x < canvasWidth; ++x)
                {
                    const int sx = x - dx;
                    if (sx >= 0 && sx < canvasWidth)
                    {
                        const size_t from = static_cast<size_t>(sy) * canvasWidth + sx;
                        shadow[static_cast<size_t>(y) * canvasWidth + x] =
                            static_cast<float>(
                                layerAlpha(fillMask[from], strokeMask.empty() ? 0 : strokeMask[from])) /
                            static_cast<float>(kOpaque);
                    }
                }
            }
            const int radius = shadowBlurRadius(paint, width, linesHeight(lines));
            if (radius > 0)
            {
                for (int pass = 0; pass < 3; ++pass)
                {
                    boxBlur(shadow, canvasWidth, canvasHeight, radius, true);
                    boxBlur(shadow, canvasWidth, canvasHeight, radius, false);
                }
            }
            shadowAlpha.resize(pixelCount);
            for (size_t i = 0; i < pixelCount; ++i)
            {
                shadowAlpha[i] = static_cast<std::uint32_t>(
                    std::lround(std::clamp(static_cast<double>(shadow[i]), 0.0, 1.0) * kShadowAlpha *
                                static_cast<double>(kOpaque)));
            }
        }

        // The text layer (the outline painted over the fill, premultiplied) and under it the
        // shadow, composited over the canvas. Pixels the text and shadow leave empty keep the
        // canvas as it is.
        const std::uint32_t outline[3] = {toColorByte(paint.stroke[0]), toColorByte(paint.stroke[1]),
                                          toColorByte(paint.stroke[2])};
        for (size_t i = 0; i < pixelCount; ++i)
        {
            const std::uint32_t fa = fillMask[i];
            const std::uint32_t sa = strokeMask.empty() ? 0 : strokeMask[i];
            const std::uint64_t shadowShare = shadowAlpha.empty() ? 0 : shadowAlpha[i];
            if (fa == 0 && sa == 0 && shadowShare == 0)
            {
                continue;
            }
            const std::uint64_t textAlpha = layerAlpha(fa, sa);
            // The shadow shows through what the text leaves uncovered.
            const std::uint64_t alpha =
                textAlpha + (shadowShare * (kOpaque - textAlpha) + kOpaque / 2) / kOpaque;
            const std::uint64_t below = kOpaque - alpha;
            unsigned char* dst = canvas.pixels + i * 4;
            for (int c = 0; c < 3; ++c)
            {
                const std::uint64_t color = (std::uint64_t{outline[c]} * sa * 255u +
                                             std::uint64_t{fill[c]} * fa * (255u - sa)) *
                                            255u;
                dst[c] = static_cast<unsigned char>((color + dst[c] * below + kOpaque / 2) / kOpaque);
            }
            dst[3] =
                static_cast<unsigned char>((alpha * 255u + dst[3] * below + kOpaque / 2) / kOpaque);
        }
        return true;
    }
};

TextRenderer* TextRenderer::shared()
{
    static std::unique_ptr<FreeTypeTextRenderer> renderer = FreeTypeTextRenderer::create();
    return renderer.get();
}

std::unique_ptr<FreeTypeTextRenderer> FreeTypeTextRenderer::create()
{
    auto impl = std::make_unique<Impl>();
    const FT_Error error = FT_Init_FreeType(&impl->library);
    if (error != 0)
    {
        impl->library = nullptr;
        SGLogFormat("text: FreeType failed to start (error %d)", error);
        return nullptr;
    }
    impl->config = FcInitLoadConfigAndFonts();
    if (impl->config == nullptr)
    {
        SGLogFormat("text: fontconfig failed to load its configuration");
        return nullptr;
    }
    return std::unique_ptr<FreeTypeTextRenderer>(new FreeTypeTextRenderer(std::move(impl)));
}

FreeTypeTextRenderer::FreeTypeTextRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl))
{
}

FreeTypeTextRenderer::~FreeTypeTextRenderer() = default;

bool FreeTypeTextRenderer::addFontFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A folder is tried once: one that cannot be read is not logged again on every text.
    if (!m_impl->fontFolders.insert(folder).second)
    {
        return true;
    }
    if (FcConfigAppFontAddDir(m_impl->config, reinterpret_cast<const FcChar8*>(folder.c_str())) ==
        FcFalse)
    {
        SGLogFormat("text: cannot read the font folder %s", folder.c_str());
        return false;
    }
    // Names resolved before may find one of the new fonts now.
    m_impl->facesByName.clear();
    return true;
}

bool FreeTypeTextRenderer::addFontData(const std::string& name,
                                       const std::function<ByteBuffer()>& read)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_impl->facesFromData.find(name);
    if (found != m_impl->facesFromData.end())
    {
        return found->second != nullptr;
    }
    ByteBuffer bytes = read();
    if (bytes.empty())
    {
        return false;
    }
    // The name may have found a system font before its bytes were known.
    m_impl->facesByName.erase(name);
    return m_impl->openData(name, std::move(bytes)) != nullptr;
}

bool FreeTypeTextRenderer::hasFont(const TextFont& font)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return font.sizePx > 0 && font.sizePx <= kMaxFontSizePx &&
           m_impl->setSize(m_impl->faceFor(font.name), font.sizePx);
}

bool FreeTypeTextRenderer::measure(const std::string& text, const TextFont& font, float maxWidth,
                                   float& width, float& height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeTypeLayout laid;
    if (!m_impl->layout(text, font, maxWidth, laid))
    {
        return false;
    }
    width = laid.width;
    height = laid.height;
    return true;
}

std::unique_ptr<TextLayout> FreeTypeTextRenderer::layout(const std::string& text,
                                                         const TextFont& font, float maxWidth)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto laid = std::make_unique<FreeTypeLayout>();
    if (!m_impl->layout(text, font, maxWidth, *laid))
    {
        return nullptr;
    }
    return laid;
}

bool FreeTypeTextRenderer::drawLayout(const TextLayout& layout, const TextPaint& paint,
                                      float left, float top, float width, TextHAlign align,
                                      TextCanvas& canvas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& laid = static_cast<const FreeTypeLayout&>(layout);
    FreeTypeLayout rewrapped;
    const std::vector<Line>* lines = m_impl->linesForWidth(laid, width, rewrapped);
    return lines != nullptr &&
           m_impl->drawLines(*lines, laid.font, paint, left, top, width, align, canvas);
}

bool FreeTypeTextRenderer::inkBox(const TextLayout& layout, const TextPaint& paint, float left,
                                  float top, float width, TextHAlign align, TextInkBox& box)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto& laid = static_cast<const FreeTypeLayout&>(layout);
    FreeTypeLayout rewrapped;
    const std::vector<Line>* lines = m_impl->linesForWidth(laid, width, rewrapped);
    if (lines == nullptr)
    {
        return false;
    }
    box = m_impl->inkOf(*lines, laid.font, paint, left, top, width, align);
    return true;
}

bool FreeTypeTextRenderer::draw(const std::string& text, const TextFont& font,
                                const TextPaint& paint, float left, float top, float width,
                                TextHAlign align, TextCanvas& canvas)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FreeTypeLayout laid;
    return m_impl->layout(text, font, width, laid) &&
           m_impl->drawLines(laid.lines, font, paint, left, top, width, align, canvas);
}

} // namespace engine2d

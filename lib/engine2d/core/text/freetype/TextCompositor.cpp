#include "core/text/freetype/TextCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine2d
{

namespace
{

// Drop shadows are black at one third opacity, the usual look of the platform's shadows.
constexpr double kShadowAlpha = 1.0 / 3.0;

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

// The paint's colours as bytes.
struct PaintBytes
{
    std::uint32_t fill[3];
    std::uint32_t outline[3];

    explicit PaintBytes(const TextPaint& paint)
        : fill{toColorByte(paint.fill[0]), toColorByte(paint.fill[1]), toColorByte(paint.fill[2])},
          outline{toColorByte(paint.stroke[0]), toColorByte(paint.stroke[1]),
                  toColorByte(paint.stroke[2])}
    {
    }
};

bool hasOutline(const TextPaint& paint)
{
    return paint.hasStroke && paint.strokeSize > 0.0f;
}

} // namespace

struct TextCompositor::Drawing
{
    const std::vector<LaidLine>& lines;
    const TextFont& font;
    const TextPaint& paint;
    float left;
    float top;
    float width;
    TextHAlign align;
};

TextCompositor::TextCompositor(FT_Library library, FreeTypeGlyphs& glyphs)
    : m_library(library), m_glyphs(glyphs)
{
}

TextInkBox TextCompositor::inkOf(const std::vector<LaidLine>& lines, const TextFont& font,
                                 const TextPaint& paint, float left, float top, float width,
                                 TextHAlign align)
{
    TextInkBox ink;
    const OutlineStroker outline(m_library, paint);
    forEachPlacedGlyph(
        lines, font, left, top, width, align,
        [&](const LaidGlyph& glyph, int originX, int baseline)
        {
            if (outline.stroker != nullptr)
            {
                if (const GlyphBitmap* stroked = m_glyphs.bitmapOf(
                        glyph.face, font.sizePx, glyph.index, outline.stroker, outline.radius))
                {
                    uniteInk(ink, *stroked, originX, baseline);
                }
            }
            if (const GlyphBitmap* filled =
                    m_glyphs.bitmapOf(glyph.face, font.sizePx, glyph.index, nullptr, 0))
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

void TextCompositor::drawLines(const std::vector<LaidLine>& lines, const TextFont& font,
                               const TextPaint& paint, float left, float top, float width,
                               TextHAlign align, TextCanvas& canvas)
{
    const Drawing drawing{lines, font, paint, left, top, width, align};
    const size_t pixelCount = static_cast<size_t>(canvas.width) * canvas.height;
    // A plain fill over a clear canvas, the whole of a plain label's new picture, is written
    // as texels glyph by glyph: no mask and no pass over the pixels the glyphs leave clear.
    const std::uint32_t* plainTexels =
        !paint.hasShadow && !hasOutline(paint) && (canvas.isClear || isClear(canvas))
            ? fillOverClearTable(PaintBytes(paint).fill)
            : nullptr;
    m_fillMask.assign(plainTexels != nullptr ? 0 : pixelCount, 0);
    m_strokeMask.assign(hasOutline(paint) ? pixelCount : 0, 0);
    paintGlyphs(drawing, plainTexels, canvas);
    if (plainTexels == nullptr)
    {
        compositeLayer(paint, shadowShares(drawing, canvas.width, canvas.height), canvas);
    }
}

void TextCompositor::paintGlyphs(const Drawing& drawing, const std::uint32_t* plainTexels,
                                 TextCanvas& canvas)
{
    const int sizePx = drawing.font.sizePx;
    const OutlineStroker outline(m_library, drawing.paint);
    forEachPlacedGlyph(
        drawing.lines, drawing.font, drawing.left, drawing.top, drawing.width, drawing.align,
        [&](const LaidGlyph& glyph, int originX, int baseline)
        {
            if (outline.stroker != nullptr)
            {
                if (const GlyphBitmap* stroked = m_glyphs.bitmapOf(
                        glyph.face, sizePx, glyph.index, outline.stroker, outline.radius))
                {
                    blitCoverage(*stroked, originX, baseline, m_strokeMask, canvas.width,
                                 canvas.height);
                }
            }
            const GlyphBitmap* filled = m_glyphs.bitmapOf(glyph.face, sizePx, glyph.index, nullptr, 0);
            if (filled != nullptr && plainTexels != nullptr)
            {
                blitTexels(*filled, originX, baseline, plainTexels, canvas);
            }
            else if (filled != nullptr)
            {
                blitCoverage(*filled, originX, baseline, m_fillMask, canvas.width, canvas.height);
            }
        });
}

std::vector<std::uint32_t> TextCompositor::shadowShares(const Drawing& drawing, int canvasWidth,
                                                        int canvasHeight) const
{
    std::vector<std::uint32_t> shadowAlpha;
    const TextPaint& paint = drawing.paint;
    if (!paint.hasShadow)
    {
        return shadowAlpha;
    }
    const size_t pixelCount = static_cast<size_t>(canvasWidth) * canvasHeight;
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
                    static_cast<float>(layerAlpha(m_fillMask[from],
                                                  m_strokeMask.empty() ? 0 : m_strokeMask[from])) /
                    static_cast<float>(kOpaque);
            }
        }
    }
    const int radius = shadowBlurRadius(paint, drawing.width, linesHeight(drawing.lines));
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
    return shadowAlpha;
}

void TextCompositor::compositeLayer(const TextPaint& paint,
                                    const std::vector<std::uint32_t>& shadowAlpha,
                                    TextCanvas& canvas) const
{
    // The text layer (the outline painted over the fill, premultiplied) and under it the
    // shadow, composited over the canvas. Pixels the text and shadow leave empty keep the
    // canvas as it is.
    const PaintBytes colors(paint);
    const size_t pixelCount = static_cast<size_t>(canvas.width) * canvas.height;
    for (size_t i = 0; i < pixelCount; ++i)
    {
        const std::uint32_t fa = m_fillMask[i];
        const std::uint32_t sa = m_strokeMask.empty() ? 0 : m_strokeMask[i];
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
            const std::uint64_t color = (std::uint64_t{colors.outline[c]} * sa * 255u +
                                         std::uint64_t{colors.fill[c]} * fa * (255u - sa)) *
                                        255u;
            dst[c] = static_cast<unsigned char>((color + dst[c] * below + kOpaque / 2) / kOpaque);
        }
        dst[3] = static_cast<unsigned char>((alpha * 255u + dst[3] * below + kOpaque / 2) / kOpaque);
    }
}

const std::uint32_t* TextCompositor::fillOverClearTable(const std::uint32_t (&fill)[3])
{
    const std::uint32_t color = fill[0] << 16 | fill[1] << 8 | fill[2];
    if (color == m_fillOverClearColor)
    {
        return m_fillOverClear;
    }
    for (std::uint32_t coverage = 0; coverage < 256; ++coverage)
    {
        unsigned char* texel = reinterpret_cast<unsigned char*>(&m_fillOverClear[coverage]);
        for (int c = 0; c < 3; ++c)
        {
            texel[c] = static_cast<unsigned char>(
                (std::uint64_t{fill[c]} * coverage * 255u * 255u + kOpaque / 2) / kOpaque);
        }
        texel[3] = static_cast<unsigned char>(coverage);
    }
    m_fillOverClearColor = color;
    return m_fillOverClear;
}

} // namespace engine2d

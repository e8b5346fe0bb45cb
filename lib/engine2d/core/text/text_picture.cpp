#include "core/text/text_picture.h"

#include "core/log/SGLog.h"
#include "core/text/TextRenderer.h"
#include "core/text/font_lookup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine2d
{

namespace
{

// Stand-in for "unbounded" in a measuring constraint.
constexpr float kUnboundedSize = 2147483648.0f;

// Left and centre as asked; right for anything else.
TextHAlign horizontalAlignment(SGTextAlignment alignment)
{
    switch (alignment)
    {
    case kSGTextAlignmentLeft:
        return TextHAlign::kLeft;
    case kSGTextAlignmentCenter:
        return TextHAlign::kCenter;
    default:
        return TextHAlign::kRight;
    }
}

bool isVerticalAlignment(SGVerticalTextAlignment alignment)
{
    return alignment == kSGVerticalTextAlignmentTop ||
           alignment == kSGVerticalTextAlignmentCenter ||
           alignment == kSGVerticalTextAlignmentBottom;
}

// The definition's fill, shadow and stroke as the renderer paints them.
TextPaint paintOf(const sgFontDefinition& definition)
{
    TextPaint paint;
    const sgColor3B& fill = definition.m_fontFillColor;
    paint.fill[0] = fill.r / 255.0f;
    paint.fill[1] = fill.g / 255.0f;
    paint.fill[2] = fill.b / 255.0f;
    const _sgFontShadow& shadow = definition.m_shadow;
    if (shadow.m_shadowEnabled)
    {
        paint.hasShadow = true;
        paint.shadowOffsetX = shadow.m_shadowOffset.width;
        paint.shadowOffsetY = shadow.m_shadowOffset.height;
        paint.shadowBlur = shadow.m_shadowBlur;
    }
    const _sgFontStroke& stroke = definition.m_stroke;
    if (stroke.m_strokeEnabled)
    {
        paint.hasStroke = true;
        paint.stroke[0] = stroke.m_strokeColor.r / 255.0f;
        paint.stroke[1] = stroke.m_strokeColor.g / 255.0f;
        paint.stroke[2] = stroke.m_strokeColor.b / 255.0f;
        paint.strokeSize = stroke.m_strokeSize;
    }
    return paint;
}

// Half the size truncated, doubled, plus 2: even sizes with a pixel of room on each side.
float evenAndPadded(float size)
{
    return std::trunc(size * 0.5f) * 2.0f + 2.0f;
}

// Where drawTextPicture puts a text in its picture: the picture's size (the text's box made even
// and padded, with room for the outline and the shadow's offset) and the box the lines are drawn
// in.
struct TextPlacement
{
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float textWidth = 0.0f;
    TextHAlign align = TextHAlign::kLeft;
};

// Places the laid-out text (none: measured as empty) in the requested box. False, after
// logging, when the picture would be refused for its size.
bool placeText(const TextLayout* layout, int width, int height, SGTextAlignment hAlignment,
               SGVerticalTextAlignment vAlignment, const TextPaint& paint, TextPlacement& placed)
{
    const float requestedWidth = static_cast<float>(width);
    const float requestedHeight = static_cast<float>(height);
    const SGSize measured =
        layout != nullptr ? SGSize(std::ceil(layout->width), std::ceil(layout->height)) : SGSize();
    float startY = 0.0f;
    if (requestedHeight > measured.height)
    {
        switch (vAlignment)
        {
        case kSGVerticalTextAlignmentTop:
            break;
        case kSGVerticalTextAlignmentCenter:
            startY = std::trunc((requestedHeight - measured.height) * 0.5f);
            break;
        default:
            startY = std::trunc(requestedHeight - measured.height);
            break;
        }
    }
    const float boxWidth = evenAndPadded(
        requestedWidth > 0.0f && requestedWidth > measured.width ? requestedWidth : measured.width);
    const float boxHeight = evenAndPadded(
        requestedHeight > 0.0f && requestedHeight > measured.height ? requestedHeight
                                                                    : measured.height);

    float padX = paint.hasStroke ? std::ceil(paint.strokeSize) : 0.0f;
    float padY = padX;
    if (paint.hasShadow)
    {
        padX = std::max(padX, std::fabs(std::trunc(paint.shadowOffsetX)));
        padY = std::max(padY, std::fabs(std::trunc(paint.shadowOffsetY)));
    }
    placed.pictureWidth = boxWidth + padX;
    placed.pictureHeight = boxHeight + padY;
    if (!(placed.pictureWidth >= 1.0f && placed.pictureHeight >= 1.0f &&
          placed.pictureWidth < kUnboundedSize && placed.pictureHeight < kUnboundedSize))
    {
        SGLogError("image: text picture of %.0f x %.0f pixels refused", placed.pictureWidth,
                    placed.pictureHeight);
        return false;
    }
    // The text moves away from its shadow: right of a shadow cast left, down from one cast up.
    placed.left = paint.shadowOffsetX < 0.0f ? padX : 0.0f;
    placed.top = paint.shadowOffsetY <= 0.0f ? startY : startY + padY;
    placed.textWidth = placed.pictureWidth - padX;
    placed.align = horizontalAlignment(hAlignment);
    return true;
}

// The smallest rectangle holding both.
TextInkBox unite(const TextInkBox& a, const TextInkBox& b)
{
    if (b.isEmpty())
    {
        return a;
    }
    return TextInkBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

} // namespace

SGSize measureText(const char* text, const char* fontName, int fontSize, const SGSize& constraint)
{
    TextRenderer* renderer = TextRenderer::shared();
    if (text == nullptr || renderer == nullptr)
    {
        return SGSize();
    }
    const TextFont font = lookUpFont(*renderer, fontName, fontSize);
    const float maxWidth = constraint.width > 0.0f ? constraint.width : kUnboundedSize;
    float width = 0.0f;
    float height = 0.0f;
    if (!renderer->measure(text, font, maxWidth, width, height))
    {
        return SGSize();
    }
    return SGSize(std::ceil(width), std::ceil(height));
}

bool drawTextPicture(const char* text, const sgFontDefinition& definition, DecodedImage& picture,
                     TextPictureMargins* margins, TextPictureExtent extent)
{
    if (text == nullptr || !isVerticalAlignment(definition.m_vertAlignment))
    {
        return false;
    }
    const TextPaint paint = paintOf(definition);
    const int width = static_cast<int>(definition.m_dimensions.width);
    const int height = static_cast<int>(definition.m_dimensions.height);
    const char* fontName = definition.m_fontName.c_str();
    const int fontSize = definition.m_fontSize;
    if (!std::isfinite(paint.shadowOffsetX) || !std::isfinite(paint.shadowOffsetY) ||
        !std::isfinite(paint.shadowBlur) || !std::isfinite(paint.strokeSize))
    {
        SGLogError("image: text effects need finite sizes (shadow %g, %g blur %g, stroke %g)",
                    paint.shadowOffsetX, paint.shadowOffsetY, paint.shadowBlur, paint.strokeSize);
        return false;
    }
    TextRenderer* renderer = TextRenderer::shared();
    const TextFont font = renderer != nullptr ? lookUpFont(*renderer, fontName, fontSize)
                                              : TextFont{definition.m_fontName, fontSize};
    if (renderer == nullptr || !renderer->hasFont(font))
    {
        SGLogError("image: no font to render text with (\"%s\", %d pixels)", font.name.c_str(),
                    fontSize);
        return false;
    }
    const float requestedWidth = static_cast<float>(width);
    // Laid out once: the picture is sized from this layout and drawn from it.
    const std::unique_ptr<TextLayout> layout =
        renderer->layout(text, font, requestedWidth > 0.0f ? requestedWidth : kUnboundedSize);
    TextPlacement placed;
    if (!placeText(layout.get(), width, height, definition.m_alignment, definition.m_vertAlignment,
                   paint, placed) ||
        layout == nullptr)
    {
        return false;
    }
    // The rectangle of the box picture drawn: all of it, grown to the ink, or the ink alone.
    TextInkBox drawn{0, 0, static_cast<int>(placed.pictureWidth),
                     static_cast<int>(placed.pictureHeight)};
    if (margins != nullptr)
    {
        TextInkBox ink;
        if (!renderer->inkBox(*layout, paint, placed.left, placed.top, placed.textWidth,
                              placed.align, ink))
        {
            return false;
        }
        drawn = extent == TextPictureExtent::kInk ? ink : unite(drawn, ink);
        // A picture without ink keeps its box's place: it ends where the box begins.
        if (drawn.isEmpty())
        {
            drawn = TextInkBox{0, 0, 0, 0};
        }
        *margins = TextPictureMargins{-drawn.left, -drawn.top,
                                      drawn.right - static_cast<int>(placed.pictureWidth),
                                      drawn.bottom - static_cast<int>(placed.pictureHeight)};
    }
    picture.premultiplied = true;
    if (drawn.isEmpty())
    {
        picture.pixels.reset();
        picture.width = 0;
        picture.height = 0;
        return true;
    }
    if (!allocateDecodedImage(static_cast<uint64_t>(drawn.right - drawn.left),
                              static_cast<uint64_t>(drawn.bottom - drawn.top), "text", picture))
    {
        return false;
    }
    std::memset(picture.pixels.get(), 0, picture.byteCount());
    TextCanvas canvas{picture.pixels.get(), picture.width, picture.height, true};
    return renderer->drawLayout(*layout, paint, placed.left - static_cast<float>(drawn.left),
                                placed.top - static_cast<float>(drawn.top), placed.textWidth,
                                placed.align, canvas);
}

} // namespace engine2d

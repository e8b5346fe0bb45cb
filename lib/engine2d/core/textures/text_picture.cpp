/*
 * Turns a font definition into the arguments of SGImage::drawText and lets that call do the
 * drawing. The two alignment settings become one mask, colour bytes from 0 to 255 become floats
 * from 0 to 1, and shadow and stroke are copied into the paint just when they are enabled. It
 * keeps no state of its own.
 */
#include "core/textures/text_picture.h"

namespace engine2d
{

bool drawTextPicture(const char* text, const sgFontDefinition& definition,
                     DecodedImage& picture, TextPictureMargins* margins,
                     TextPictureExtent extent)
{
    // The renderer's alignment mask: vertical in the high nibble (1 top, 3 centre, 2 bottom),
    // horizontal in the low one (1 left, 3 centre, 2 right).
    int vertical = 0;
    switch (definition.m_vertAlignment)
    {
    case kSGVerticalTextAlignmentTop:
        vertical = 0x10;
        break;
    case kSGVerticalTextAlignmentCenter:
        vertical = 0x30;
        break;
    case kSGVerticalTextAlignmentBottom:
        vertical = 0x20;
        break;
    // An unknown vertical alignment fails before anything is drawn, so picture and margins stay as
    // the caller passed them.
    default:
        return false;
    }
    // Right is the fallback: a horizontal value that is neither left nor centre is drawn
    // right-aligned.
    int horizontal = 0x2;
    if (definition.m_alignment == kSGTextAlignmentLeft)
    {
        horizontal = 0x1;
    }
    else if (definition.m_alignment == kSGTextAlignmentCenter)
    {
        horizontal = 0x3;
    }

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
    // The dimensions lose their fraction here. The nibbles do not overlap, so centre both ways
    // gives 0x30 | 0x3 = 0x33.
    return SGImage::drawText(text, static_cast<int>(definition.m_dimensions.width),
                             static_cast<int>(definition.m_dimensions.height),
                             vertical | horizontal, definition.m_fontName.c_str(),
                             definition.m_fontSize, paint, picture, margins, extent);
}

} // namespace engine2d

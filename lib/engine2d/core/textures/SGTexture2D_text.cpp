#include "core/base/Retained.h"
#include "core/platform/SGImage.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/font_definition.h"

namespace engine2d
{

bool SGTexture2D::initFromText(const char* text, const sgFontDefinition& definition)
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
    default:
        return false;
    }
    int horizontal = 0x2;
    if (definition.m_alignment == kSGTextAlignmentLeft)
    {
        horizontal = 0x1;
    }
    else if (definition.m_alignment == kSGTextAlignmentCenter)
    {
        horizontal = 0x3;
    }

    const _sgFontShadow& shadow = definition.m_shadow;
    const _sgFontStroke& stroke = definition.m_stroke;
    const bool hasShadow = shadow.m_shadowEnabled;
    const bool hasStroke = stroke.m_strokeEnabled;
    const sgColor3B& fill = definition.m_fontFillColor;
    auto image = Retained<SGImage>::adopt(new SGImage());
    if (!image->initWithString(
            text, static_cast<int>(definition.m_dimensions.width),
            static_cast<int>(definition.m_dimensions.height), vertical | horizontal,
            definition.m_fontName.c_str(), definition.m_fontSize, fill.r / 255.0f, fill.g / 255.0f,
            fill.b / 255.0f, hasShadow, hasShadow ? shadow.m_shadowOffset.width : 0.0f,
            hasShadow ? shadow.m_shadowOffset.height : 0.0f,
            hasShadow ? shadow.m_shadowOpacity : 0.0f, hasShadow ? shadow.m_shadowBlur : 0.0f,
            hasStroke, hasStroke ? stroke.m_strokeColor.r / 255.0f : 0.0f,
            hasStroke ? stroke.m_strokeColor.g / 255.0f : 0.0f,
            hasStroke ? stroke.m_strokeColor.b / 255.0f : 0.0f,
            hasStroke ? stroke.m_strokeSize : 0.0f))
    {
        return false;
    }
    return initFromImage(image.get());
}

} // namespace engine2d

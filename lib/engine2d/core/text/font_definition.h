#pragma once

#include "core/base/sg_color.h"
#include "core/math/SGSize.h"

#include <string>

namespace engine2d
{

enum SGTextAlignment
{
    kSGTextAlignmentLeft = 0,
    kSGTextAlignmentCenter = 1,
    kSGTextAlignmentRight = 2,
};

enum SGVerticalTextAlignment
{
    kSGVerticalTextAlignmentTop = 0,
    kSGVerticalTextAlignmentCenter = 1,
    kSGVerticalTextAlignmentBottom = 2,
};

// Drop shadow of rendered text; the offset in the same unit as the font size.
struct _sgFontShadow
{
    bool m_shadowEnabled = false;
    SGSize m_shadowOffset;
    float m_shadowBlur = 0.0f;
    float m_shadowOpacity = 0.0f;
};

// Outline of rendered text.
struct _sgFontStroke
{
    bool m_strokeEnabled = false;
    sgColor3B m_strokeColor;
    float m_strokeSize = 0.0f;
};

// Everything text rendering needs besides the text: font, size, box, alignments, fill colour,
// shadow and stroke. Sizes are points or pixels depending on who made it.
struct _sgFontDefinition
{
    std::string m_fontName;
    int m_fontSize = 0;
    SGTextAlignment m_alignment = kSGTextAlignmentCenter;
    SGVerticalTextAlignment m_vertAlignment = kSGVerticalTextAlignmentTop;
    SGSize m_dimensions;
    sgColor3B m_fontFillColor = kSGColorWhite;
    _sgFontShadow m_shadow;
    _sgFontStroke m_stroke;
};

using sgFontDefinition = _sgFontDefinition;
using sgFontShadow = _sgFontShadow;
using sgFontStroke = _sgFontStroke;

} // namespace engine2d

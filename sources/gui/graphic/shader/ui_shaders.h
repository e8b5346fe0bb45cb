#pragma once

#include "gui/graphic/shader/BaseShader.h"

namespace gui
{

// The four programs of the UI renderer. They share one vertex stage (position = projetion ×
// in_vertex; colour and texture coordinate passed on); each constructor loads its program.

// Textured quads: texture colour × vertex colour. Cached as "widgetshader".
class WidgetShader : public BaseShader
{
public:
    WidgetShader();
    bool isFontShader() const override;
    void load() override;
};

// Glyphs of the alpha atlas: vertex colour with its alpha × texture alpha. "fontshader".
class FontShader : public BaseShader
{
public:
    FontShader();
    bool isFontShader() const override;
    void load() override;
};

// The widget program turned into luminance, for greyed snapshots. "greywidgetshader".
class GreyWidgetShader : public BaseShader
{
public:
    GreyWidgetShader();
    bool isFontShader() const override;
    void load() override;
};

// The font program turned into luminance. "greyfontshader".
class GreyFontShader : public BaseShader
{
public:
    GreyFontShader();
    bool isFontShader() const override;
    void load() override;
};

} // namespace gui

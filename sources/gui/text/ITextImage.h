#pragma once

#include "gui/image/IImage.h"

#include <string>

namespace gui
{

// An image of text: one glyph quad per character, with a vertical two-colour gradient and an
// optional one-pixel outline.
class ITextImage : public IImage
{
public:
    virtual void setText(const std::wstring& text) = 0;
    virtual void setText(const std::string& text) = 0;
    // Kept for its place among the operations; does nothing.
    virtual void setTextOption(int value) = 0;
    virtual const std::string& getText() const = 0;
    // Colour of the upper edge of each glyph; the image colour is the lower edge's.
    virtual void setColor2(const Color& color) = 0;
    virtual const Color& getColor2() const = 0;
    virtual void setEffectColor(const Color& color) = 0;
    virtual const Color& getEffectColor() const = 0;
    // size × the UI scale factor when scaled.
    virtual void setFontSize(int size, bool scaled) = 0;
    virtual int getFontSize() const = 0;
    virtual int getLineWidth() const = 0;
    virtual void setOutline(bool outline) = 0;
    virtual bool getOutline() const = 0;
};

// Horizontal and vertical alignment of text; other values leave that coordinate alone.
enum halign
{
    ha_left = 0,
    ha_center = 1,
    ha_right = 2
};

enum valign
{
    va_top = 0,
    va_middle = 1,
    va_bottom = 2
};

// A text image laid out in a padded block, with alignment and line breaking.
class ILabelImage : public ITextImage
{
public:
    virtual void setHAlign(int value) = 0;
    virtual void setVAlign(int value) = 0;
    virtual void setPadding(float left, float right, float top, float bottom, bool scaled) = 0;
    virtual int getHAlign() const = 0;
    virtual int getVAlign() const = 0;
    virtual void getPadding(int& left, int& right, int& top, int& bottom) const = 0;
    // The inner height follows the text at the next draw.
    virtual void setResizable(bool resizable) = 0;
    // The height change of the last resize, divided by the scale factor when unscale is 1.
    virtual int getDeltaH(int unscale) const = 0;
    virtual int getTextHeight(int unscale) const = 0;
    virtual int getTextWidth(int unscale) const = 0;
    // Breaks the lines again at the inner width.
    virtual void relayout() = 0;
};

} // namespace gui

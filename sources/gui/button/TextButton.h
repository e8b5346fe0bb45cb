#pragma once

#include "gui/button/IconButton.h"
#include "gui/text/ITextImage.h"

#include <string>

namespace gui
{

// An icon button with a text image laid out beside the icon by alignment and gap. Retains
// its text image.
class TextButton : public IconButton
{
public:
    // Autoreleased.
    static TextButton* create();

    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;

    // Nothing without a text image.
    virtual void setText(const std::wstring& text);
    virtual void setText(const std::string& text);
    virtual void setTextImage(ITextImage* image);
    virtual ITextImage* getTextImage() const;

    // ha_ and va_ values.
    void setHAlign(int align);
    void setVAlign(int align);
    // × the scale factor when scaled, truncated.
    void setGap(int gap, bool scaled = true);
    // The manual text offset, × the scale factor when scaled.
    void setTextPos(float x, float y, bool scaled = true);

protected:
    void layoutText();
    // A checkable button's refresh: its background and icon columns, no pressed scale.
    void refreshAsCheckable();

    engine2d::Retained<ITextImage> m_textImage;
    int m_halign = ha_center;
    int m_valign = va_middle;
    int m_gap = 0;
    engine2d::SGPoint m_textOffset;
};

} // namespace gui

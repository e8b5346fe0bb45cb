#pragma once

#include "gui/text/AtlasRef.h"
#include "gui/text/ITextImage.h"
#include "gui/text/glyph_drawing.h"

namespace gui
{

// A single row of text drawn from the top-left corner of its block. Holds one glyph handle
// per character.
class TextImage : public ITextImage, public AtlasRef
{
public:
    TextImage();

    // Autoreleased and empty.
    static TextImage* create();

    void drawTo(IRenderBatch* batch, const float* matrix) override;

    void setText(const std::wstring& text) override;
    void setText(const std::string& text) override;
    void setTextOption(int value) override;
    const std::string& getText() const override;
    void setColor2(const Color& color) override;
    const Color& getColor2() const override;
    void setEffectColor(const Color& color) override;
    const Color& getEffectColor() const override;
    void setFontSize(int size, bool scaled) override;
    int getFontSize() const override;
    int getLineWidth() const override;
    void setOutline(bool outline) override;
    bool getOutline() const override;

    // The glyph boxes, each already shifted by the advances before it.
    const std::vector<Block>& getBoxes() const
    {
        return m_run.boxes;
    }

    void makeAtlas(const std::wstring& text);

private:
    GlyphRun m_run;
    Color m_color2 = {0, 0, 0, 255};
    Color m_effectColor = {0, 0, 0, 255};
    int m_fontSize;
    int m_width = 0;
    bool m_hasOutline = false;
    std::string m_text;
};

} // namespace gui

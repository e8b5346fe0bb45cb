#pragma once

#include "gui/text/AtlasRef.h"
#include "gui/text/ITextImage.h"
#include "gui/text/glyph_drawing.h"

#include <vector>

namespace gui
{

// Text laid out in the block minus its padding (the inner block): aligned horizontally and
// vertically, broken into lines at the inner width without splitting numbers or Latin words,
// and at line feeds; the inner height can follow the text. Holds one glyph handle per
// character.
class LabelImage : public ILabelImage, public AtlasRef
{
public:
    // Characters first to last (inclusive) that break together.
    struct Segment
    {
        int first;
        int last;
    };
    // Segments first to last (inclusive) of one line, and its width.
    struct Line
    {
        int first;
        int last;
        int width;
    };

    LabelImage();

    // Autoreleased and empty.
    static LabelImage* create();

    void setBlock(const Block& block) override;
    void drawTo(IRenderBatch* batch, const float* matrix) override;
    // A new empty label (owned by the caller) with this one's looks, without the text.
    IImage* newClone() const override;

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

    void setHAlign(int value) override;
    void setVAlign(int value) override;
    void setPadding(float left, float right, float top, float bottom, bool scaled) override;
    int getHAlign() const override;
    int getVAlign() const override;
    void getPadding(int& left, int& right, int& top, int& bottom) const override;
    void setResizable(bool resizable) override;
    int getDeltaH(int unscale) const override;
    int getTextHeight(int unscale) const override;
    int getTextWidth(int unscale) const override;
    void relayout() override;

    const Block& getInnerBlock() const
    {
        return m_inner;
    }
    const std::vector<Line>& getLines() const
    {
        return m_lines;
    }
    const std::vector<Segment>& getSegments() const
    {
        return m_segments;
    }

    void _makeAtlas();
    // Breaks the text into lines at width, which grows to the widest unbreakable segment.
    void _makeLine(float& width);
    static void _oneLineAlign(int halign, int valign, const Block& area, Block& block);
    static void _multiLineAlign(int halign, int valign, const Block& area,
                                std::vector<Block>& blocks);

private:
    // The last character of the run that starts at first.
    int _findRunEnd(int first, bool (*isInRun)(wchar_t)) const;
    int _find_digit(int first) const;
    int _find_alphabet(int first) const;
    void _layout();
    void _drawCharacter(IBuffer* buffer, int index, float penX, float penY,
                        const GlyphStyle& style);
    int _unscale(float value, int unscale) const;

    GlyphRun m_run;
    bool m_hasLineBreak = false;
    int m_totalWidth = 0;
    std::wstring m_wideText;
    std::string m_text;
    Color m_color2 = {0, 0, 0, 255};
    Color m_effectColor = {0, 0, 0, 255};
    int m_fontSize;
    bool m_hasOutline = false;
    int m_halign = ha_center;
    int m_valign = va_middle;
    int m_padding[4] = {0, 0, 0, 0};
    bool m_isResizable = false;
    int m_deltaH = 0;
    std::vector<Segment> m_segments;
    std::vector<Line> m_lines;
    Block m_inner;
};

} // namespace gui

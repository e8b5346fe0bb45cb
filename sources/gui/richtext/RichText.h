#pragma once

#include "core/base/Retained.h"
#include "gui/image/IImage.h"
#include "gui/widget/Widget.h"

#include <string>
#include <vector>

namespace gui
{

struct TextFormat;
class TextImage;

// A widget that lays out styled text runs, inline images and text labels from a small XML
// markup, wrapping at its width and growing in height as content is appended. Its runs and
// images are elements of lines, each retaining its image; labels are child widgets. The
// layout is only ever built by append, so a refresh leaves it alone. All positions are in
// screen units from the widget's top-left.
class RichText : public Widget
{
public:
    struct Element
    {
        int kind = 0;
        int x = 0;
        int y = 0;
        engine2d::Retained<IImage> image;
    };

    struct Line
    {
        int height = 0;
        std::vector<Element> elements;
    };

    RichText();

    // Autoreleased.
    static RichText* create();

    // Adds the content of the markup: "text", "label", "r"/"R" and "image" elements in
    // order, then sets the height to the content's. A syntax error logs "xml parse error: %s"
    // and adds nothing; an empty string does nothing.
    void append(const std::string& markup);
    // Places a widget (a text label, or any widget) as a child on the flow: align 1 at the
    // left, 2 at the right, 3 centred, any other value at the cursor. Null, a widget with
    // another parent and an ancestor of this one do nothing.
    void append(Widget* label, int align = 0);
    // Removes every line and child; the size stays.
    void clear();
    // With more than one line the widget's width, else the cursor; in design units when
    // scaled.
    int getTextWidth(bool scaled) const;
    // The spacing between lines, given in design units and kept in screen units.
    void setLineSpacing(int spacing);
    int getLineSpacing() const;

    void drawSelf(IRenderBatch* batch) override;

    const std::vector<Line>& getLines() const
    {
        return m_lines;
    }
    int getCursor() const
    {
        return m_cursor;
    }
    int getTop() const
    {
        return m_top;
    }

private:
    void _startLine();
    void _raiseLineHeight(int height);
    // Adds an element at (x, top) of the current line.
    void _addElement(IImage* image, int x);
    void _appendText(const TextFormat& format, const std::wstring& text, int align);
    void _flowText(const TextFormat& format, const std::wstring& text);
    void _appendImage(int id);
    void _appendLabel(const TextFormat& format, const std::string& text, const std::string& name,
                      int data, int align);
    void _fitHeight();
    int _width() const;

    int m_cursor = 0;
    int m_top = 0;
    std::vector<Line> m_lines;
    int m_lineSpacing = 0;
};

} // namespace gui

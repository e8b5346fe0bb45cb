#include "gui/richtext/RichText.h"

#include "gui/font/IFontCache.h"
#include "gui/manager/UIManager.h"
#include "gui/manager/ui_settings.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"
#include "gui/text/TextImage.h"
#include "gui/widgets/Label.h"

#include <climits>
#include <cmath>
#include <utility>

namespace gui
{

namespace
{

int clampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Truncates toward zero, saturating at the int range; NaN gives 0.
int truncateToInt(double value)
{
    if (std::isnan(value))
    {
        return 0;
    }
    return value >= static_cast<double>(INT_MAX)   ? INT_MAX
           : value <= static_cast<double>(INT_MIN) ? INT_MIN
                                                   : static_cast<int>(value);
}

// Where an item of the width starts on a line of the widget's width: at the left (1), right
// (2) or centre (3), else at the cursor.
int alignedX(int align, int width, int itemWidth, int cursor)
{
    const long long space = static_cast<long long>(width) - itemWidth;
    switch (align)
    {
    case 1:
        return 0;
    case 2:
        return clampToInt(space);
    case 3:
        return clampToInt(space / 2);
    default:
        return cursor;
    }
}

// The advance of a character in the flow: the font's, or for a character the font gives
// none, twice the size for a tab and half of it for a space.
int advanceOf(IFontCache* cache, wchar_t character, int size)
{
    const int advance =
        cache != nullptr ? cache->getAdvance(static_cast<unsigned int>(character), size) : 0;
    if (advance != 0)
    {
        return advance;
    }
    return character == L'\t' ? size * 2 : character == L' ' ? size / 2 : 0;
}

// A new text image (owned by the caller) in the format's style.
TextImage* newTextImage(const TextFormat& format)
{
    auto* image = new TextImage();
    image->setFontSize(format.size, false);
    image->setColor(toColor(format.color));
    image->setColor2(toColor(format.color2));
    image->setEffectColor(toColor(format.effectColor));
    image->setOutline(format.hasOutline);
    return image;
}

} // namespace

RichText::RichText() : m_lines(1), m_lineSpacing(truncateToInt(getScaleFactor() * 5.0f))
{
}

RichText* RichText::create()
{
    auto* widget = new RichText();
    widget->autorelease();
    return widget;
}

void RichText::append(Widget* label, int align)
{
    if (label == nullptr)
    {
        return;
    }
    // A widget of another parent, or this widget's own ancestor, stays where it is.
    addWidget(label);
    if (label->getParent() != this)
    {
        return;
    }
    const engine2d::SGSize size = label->getSize(false);
    const int labelWidth = truncateToInt(size.width);
    const int width = _width();
    if (width < static_cast<long long>(m_cursor) + labelWidth)
    {
        _startLine();
    }
    _raiseLineHeight(truncateToInt(size.height));
    m_cursor = alignedX(align, width, labelWidth, m_cursor);
    label->setPosition(
        engine2d::SGPoint(static_cast<float>(m_cursor), static_cast<float>(m_top)), false);
    m_cursor = clampToInt(static_cast<long long>(m_cursor) + labelWidth);
    _fitHeight();
}

void RichText::clear()
{
    m_lines.clear();
    m_lines.emplace_back();
    m_cursor = 0;
    m_top = 0;
    removeAllWidgets();
    Invalid();
}

int RichText::getTextWidth(bool scaled) const
{
    if (m_lines.size() > 1)
    {
        return truncateToInt(getSize(scaled).width);
    }
    return scaled ? truncateToInt(m_cursor / getScaleFactor()) : m_cursor;
}

void RichText::setLineSpacing(int spacing)
{
    m_lineSpacing = truncateToInt(static_cast<float>(spacing) * getScaleFactor() + 0.5f);
}

int RichText::getLineSpacing() const
{
    return truncateToInt(m_lineSpacing / getScaleFactor());
}

void RichText::drawSelf(IRenderBatch* batch)
{
    const engine2d::SGPoint origin = getAbsPos(false);
    const float* matrix = getWorldMatrix();
    for (const Line& line : m_lines)
    {
        for (const Element& element : line.elements)
        {
            if (element.kind != 0)
            {
                continue;
            }
            // A registered image may serve several elements: place it before each draw.
            Block block = element.image->getBlock();
            block.x = origin.x + static_cast<float>(element.x);
            block.y = origin.y + static_cast<float>(element.y);
            element.image->setBlock(block);
            element.image->drawTo(batch, matrix);
        }
    }
}

void RichText::_startLine()
{
    m_cursor = 0;
    m_top = clampToInt(static_cast<long long>(m_top) + m_lines.back().height);
    m_lines.emplace_back();
    m_top = clampToInt(static_cast<long long>(m_top) + m_lineSpacing);
}

void RichText::_raiseLineHeight(int height)
{
    Line& line = m_lines.back();
    line.height = height > line.height ? height : line.height;
}

void RichText::_addElement(IImage* image, int x)
{
    Element element;
    element.x = x;
    element.y = m_top;
    element.image.reset(image);
    m_lines.back().elements.push_back(std::move(element));
}

void RichText::_appendText(const TextFormat& format, const std::wstring& text, int align)
{
    if (align == 0)
    {
        _flowText(format, text);
        return;
    }
    engine2d::Retained<TextImage> run = engine2d::Retained<TextImage>::adopt(newTextImage(format));
    run->setText(text);
    const int runWidth = run->getLineWidth();
    m_cursor = alignedX(align, _width(), runWidth, m_cursor);
    run->setBlock({static_cast<float>(m_cursor), static_cast<float>(m_top),
                   static_cast<float>(runWidth), static_cast<float>(format.size)});
    _addElement(run.get(), m_cursor);
    _raiseLineHeight(format.size);
    m_cursor = clampToInt(static_cast<long long>(m_cursor) + runWidth);
}

void RichText::_flowText(const TextFormat& format, const std::wstring& text)
{
    IFontCache* cache = UIManager::sharedManager()->getFontCache(format.size);
    const long long width = _width();
    // Places the characters [first, last) as a run at the cursor; answers its width.
    auto placeRun = [&](std::size_t first, std::size_t last)
    {
        engine2d::Retained<TextImage> run =
            engine2d::Retained<TextImage>::adopt(newTextImage(format));
        run->setText(text.substr(first, last - first));
        const int runWidth = run->getLineWidth();
        run->setBlock({static_cast<float>(m_cursor), static_cast<float>(m_top),
                       static_cast<float>(runWidth), static_cast<float>(format.size)});
        _addElement(run.get(), m_cursor);
        _raiseLineHeight(format.size);
        return runWidth;
    };
    long long x = m_cursor;
    std::size_t runStart = 0;
    std::size_t next = 0;
    while (next < text.size())
    {
        x += advanceOf(cache, text[next], format.size);
        // A character that reaches the width goes to the next line, unless it starts a line
        // already: one as wide as the widget or wider then takes that line on its own, where
        // measuring it again on a new line would never end.
        const bool startsLine = next == runStart && m_cursor == 0;
        if (x < width || startsLine)
        {
            ++next;
            continue;
        }
        placeRun(runStart, next);
        _startLine();
        x = 0;
        runStart = next;
    }
    if (runStart < text.size())
    {
        const int runWidth = placeRun(runStart, text.size());
        m_cursor = clampToInt(static_cast<long long>(m_cursor) + runWidth);
    }
}

void RichText::_appendImage(int id)
{
    IImage* image = findRichTextImage(id);
    if (image == nullptr)
    {
        return;
    }
    const Block& block = image->getBlock();
    if (m_cursor + static_cast<double>(block.width) > _width())
    {
        _startLine();
    }
    _raiseLineHeight(truncateToInt(block.height));
    _addElement(image, m_cursor);
    m_cursor = truncateToInt(m_cursor + static_cast<double>(block.width));
}

void RichText::_appendLabel(const TextFormat& format, const std::string& text,
                            const std::string& name, int data, int align)
{
    TextLabel* label = TextLabel::create();
    engine2d::Retained<TextImage> image =
        engine2d::Retained<TextImage>::adopt(newTextImage(format));
    image->setText(text);
    label->setTextImage(image.get());
    label->setName(name);
    label->setUserData(data);
    label->setSize(engine2d::SGSize(static_cast<float>(image->getLineWidth()),
                                    static_cast<float>(format.size)),
                   false);
    append(label, align);
}

void RichText::_fitHeight()
{
    const long long height =
        static_cast<long long>(m_top) + m_lines.back().height + m_lineSpacing;
    setSize(engine2d::SGSize(static_cast<float>(_width()), static_cast<float>(height)), false);
    // The layout changed even when the size did not: draw it again.
    Invalid();
}

int RichText::_width() const
{
    return truncateToInt(m_screenSize.width);
}

} // namespace gui

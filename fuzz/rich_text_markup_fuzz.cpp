// Arbitrary bytes as a text-format file and as rich-text markup, laid out twice in a widget
// whose width is the first byte, then cleared. Layout must end, and its lines must stack:
// every element lies at its line's top, each top follows the line above with its spacing,
// and the widget's height covers the last line.
#include "core/base/SGAutoreleasePoolManager.h"
#include "gui/image/IImage.h"
#include "gui/richtext/RichText.h"
#include "gui/richtext/rich_text_images.h"
#include "gui/richtext/text_formats.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

void checkLines(gui::RichText& text)
{
    long long top = 0;
    const std::vector<gui::RichText::Line>& lines = text.getLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
        {
            top += lines[i - 1].height + text.getLineSpacing();
        }
        for (const gui::RichText::Element& element : lines[i].elements)
        {
            if (element.y != top || element.image.get() == nullptr)
            {
                __builtin_trap();
            }
        }
    }
    if (lines.empty() || text.getTop() != top)
    {
        __builtin_trap();
    }
    // Markup that does not parse leaves the height at 0; any other fits it to the lines.
    const float height = text.getSize(false).height;
    if (height != 0.0f &&
        height != static_cast<float>(top + lines.back().height + text.getLineSpacing()))
    {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // One image for "image" elements with id 1; it lives as long as the process.
    static gui::IImage* image = []
    {
        auto* made = new gui::IImage();
        made->setBlock({0.0f, 0.0f, 7.0f, 9.0f});
        gui::registerRichTextImage(1, made);
        return made;
    }();
    (void)image;

    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    gui::loadTextFormatFromMemory(text.data(), text.size());
    auto* widget = new gui::RichText();
    widget->setSize(engine2d::SGSize(static_cast<float>(data[0]), 0.0f), false);
    widget->append(text);
    checkLines(*widget);
    widget->append(text);
    checkLines(*widget);
    widget->clear();
    if (widget->getLines().size() != 1 || !widget->getChildren().empty())
    {
        __builtin_trap();
    }
    widget->release();
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}

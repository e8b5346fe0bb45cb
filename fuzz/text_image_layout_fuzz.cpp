// Text of any bytes through the text images: UTF-8 decoding, segmenting and line breaking at
// a width taken from the first byte. The layout must cover every character exactly once.
#include "quiet_log.h"
#include "gui/text/LabelImage.h"
#include "gui/text/TextImage.h"
#include "gui/text/utf8_text.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

void checkLayout(const gui::LabelImage& label, std::size_t characters)
{
    const auto& segments = label.getSegments();
    int next = 0;
    for (const gui::LabelImage::Segment& segment : segments)
    {
        if (segment.first != next || segment.last < segment.first)
        {
            __builtin_trap();
        }
        next = segment.last + 1;
    }
    if (!segments.empty() && static_cast<std::size_t>(next) != characters)
    {
        __builtin_trap();
    }
    int nextSegment = 0;
    for (const gui::LabelImage::Line& line : label.getLines())
    {
        if (line.first != nextSegment || line.last < line.first - 1 ||
            line.last >= static_cast<int>(segments.size()))
        {
            __builtin_trap();
        }
        nextSegment = line.last + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::wstring wide;
    if (gui::utf8ToWide(text, wide))
    {
        for (wchar_t c : wide)
        {
            if (static_cast<unsigned int>(c) > 0x10FFFF)
            {
                __builtin_trap();
            }
        }
        // Whatever decodes encodes again into text that decodes the same, unless an overlong
        // form decoded to U+0000, which ends the encoded text.
        std::wstring again;
        const bool hasZero = wide.find(L'\0') != std::wstring::npos;
        if (!hasZero && (!gui::utf8ToWide(gui::wideToUtf8(wide), again) || again != wide))
        {
            __builtin_trap();
        }
    }

    // Without the UI manager no glyph is acquired: spaces and tabs carry the widths.
    auto* label = new gui::LabelImage();
    label->setBlock({0.0f, 0.0f, static_cast<float>(data[0]), 100.0f});
    label->setText(text);
    checkLayout(*label, wide.size());
    label->setText(wide);
    checkLayout(*label, wide.size());
    label->relayout();
    checkLayout(*label, wide.size());
    label->release();

    auto* image = new gui::TextImage();
    image->setText(text);
    image->release();
    return 0;
}

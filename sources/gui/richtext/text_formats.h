#pragma once

#include "gui/gui_types.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace gui
{

// The style of a rich-text run or label: colours as 0xAARRGGBB, the shadow and outline flags
// and the font size in screen units.
struct TextFormat
{
    uint32_t color = 0;
    uint32_t color2 = 0;
    uint32_t effectColor = 0;
    bool hasShadow = false;
    bool hasOutline = false;
    int size = 0;
};

// Font sizes of a text-format file are kept within this many screen units.
constexpr int kMaxTextFormatSize = 4096;

// A 0xAARRGGBB value as the bytes of a colour.
Color toColor(uint32_t argb);

// The process-wide format under the id; an id without one gets an all-zero format, which is
// stored. Main thread only.
const TextFormat& getTextFormat(int id);
bool hasTextFormat(int id);

// Reads the text-format file through the file utilities; an unreadable file changes nothing
// and logs the file and the cause, as does one that does not parse.
void loadTextFormat(const std::string& fileName);
// Replaces every format by those of the document. A syntax error logs "loadTextFormat: %s"
// and leaves no format; a document without its "TextFont" element loads none.
void loadTextFormatFromMemory(const char* bytes, std::size_t size);

// No formats; for test fixtures.
void resetTextFormats();

} // namespace gui

#include "gui/text/utf8_text.h"

#include "core/log/SGLog.h"

namespace gui
{

bool utf8ToWide(const std::string& text, std::wstring& wide)
{
    wide.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    std::size_t i = 0;
    while (i < length && bytes[i] != 0)
    {
        const unsigned int b0 = bytes[i];
        std::size_t count = 0;
        if (b0 < 0x80)
        {
            count = 1;
        }
        else if ((b0 & 0xE0) == 0xC0)
        {
            count = 2;
        }
        else if ((b0 & 0xF0) == 0xE0)
        {
            count = 3;
        }
        else
        {
            engine2d::SGLogFormat("utf8 char more than 3 bytes!");
            wide.clear();
            return false;
        }
        if (length - i < count)
        {
            break;
        }
        // Continuation bytes are taken as they are; a zero among them ends the text.
        bool isCut = false;
        for (std::size_t k = 1; k < count; ++k)
        {
            isCut = isCut || bytes[i + k] == 0;
        }
        if (isCut)
        {
            break;
        }
        unsigned int character = b0;
        if (count == 2)
        {
            character = ((b0 << 6) & 0x7C0) | (bytes[i + 1] & 0x3F);
        }
        else if (count == 3)
        {
            character =
                ((b0 << 12) & 0xFFFF) | ((bytes[i + 1] << 6) & 0xFFF) | (bytes[i + 2] & 0x3F);
        }
        wide.push_back(static_cast<wchar_t>(character));
        i += count;
    }
    return true;
}

std::string wideToUtf8(const std::wstring& wide)
{
    std::string text;
    for (wchar_t value : wide)
    {
        const auto c = static_cast<unsigned int>(value);
        if (c < 0x80)
        {
            text.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            text.push_back(static_cast<char>(0xC0 | (c >> 6)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            text.push_back(static_cast<char>(0xE0 | (c >> 12)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

} // namespace gui

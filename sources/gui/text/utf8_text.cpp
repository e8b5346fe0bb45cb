#include "gui/text/utf8_text.h"

#include "core/log/SGLog.h"

namespace gui
{

namespace
{
constexpr wchar_t kReplacement = 0xFFFD;
constexpr unsigned int kLastCodePoint = 0x10FFFF;

// Bytes in the sequence that lead byte b0 starts; 0 when it starts none.
std::size_t sequenceLength(unsigned int b0)
{
    if (b0 < 0x80)
    {
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0)
    {
        return 2;
    }
    if ((b0 & 0xF0) == 0xE0)
    {
        return 3;
    }
    if ((b0 & 0xF8) == 0xF0)
    {
        return 4;
    }
    return 0;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}
} // namespace

bool utf8ToWide(const std::string& text, std::wstring& wide)
{
    wide.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = text.size();
    bool isValid = true;
    const auto replace = [&](std::size_t at)
    {
        if (isValid)
        {
            engine2d::SGLogFormat("utf8 text: invalid byte 0x%02X at %zu, shown as U+FFFD",
                                  static_cast<unsigned int>(bytes[at]), at);
        }
        isValid = false;
        wide.push_back(kReplacement);
    };
    std::size_t i = 0;
    while (i < length && bytes[i] != 0)
    {
        const unsigned int b0 = bytes[i];
        const std::size_t count = sequenceLength(b0);
        if (count == 0)
        {
            replace(i);
            ++i;
            continue;
        }
        std::size_t k = 1;
        while (k < count && i + k < length && isContinuation(bytes[i + k]))
        {
            ++k;
        }
        if (k < count)
        {
            // Cut off by the end or by a zero: dropped with the rest of the text.
            if (i + k >= length || bytes[i + k] == 0)
            {
                break;
            }
            replace(i);
            ++i;
            continue;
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
        else if (count == 4)
        {
            character = ((b0 & 0x07) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) |
                        ((bytes[i + 2] & 0x3Fu) << 6) | (bytes[i + 3] & 0x3Fu);
            if (character > kLastCodePoint)
            {
                replace(i);
                i += count;
                continue;
            }
        }
        wide.push_back(static_cast<wchar_t>(character));
        i += count;
    }
    return isValid;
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
        else if (c <= kLastCodePoint)
        {
            text.push_back(static_cast<char>(0xF0 | (c >> 18)));
            text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return text;
}

} // namespace gui

/*
 * Converts text between UTF-8 and wide strings. Bad input does not end the decoding: it is
 * replaced, and the caller learns of it from the result.
 */
#include "gui/text/utf8_text.h"

#include "core/log/SGLog.h"
#include "core/support/utf_conversion.h"

#include <string_view>

namespace gui
{

bool utf8ToWide(const std::string& text, std::wstring& wide)
{
    // Decoding ends at a zero byte.
    const std::string_view bytes(text.c_str());
    std::u32string codePoints;
    const size_t firstBad =
        engine2d::decodeUtf8(bytes, codePoints, engine2d::IllFormedPolicy::kReplace);
    // Each code point becomes one wchar_t, which must be 32 bits wide to hold those above U+FFFF.
    wide.assign(codePoints.begin(), codePoints.end());
    if (firstBad != std::string_view::npos)
    {
        // Only the first bad byte is reported, however many follow.
        const auto badByte = static_cast<unsigned char>(bytes[firstBad]);
        engine2d::SGLogWarning("utf8 text: invalid byte 0x%02X at %zu, shown as U+FFFD",
                              static_cast<unsigned int>(badByte), firstBad);
        return false;
    }
    return true;
}

std::string wideToUtf8(const std::wstring& wide)
{
    std::string text;
    for (wchar_t value : wide)
    {
        engine2d::appendUtf8(static_cast<char32_t>(value), text);
    }
    return text;
}

} // namespace gui

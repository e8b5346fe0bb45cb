#include "net/text_conversion.h"

#include "core/support/utf_conversion.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>

namespace GNET
{

namespace
{

constexpr unsigned char kReplacementUtf8[] = {0xEF, 0xBF, 0xBD}; // U+FFFD

} // namespace

bool utf8ToUtf16(const char* text, std::u16string& units)
{
    if (text == nullptr)
    {
        return false;
    }
    const size_t length = std::strlen(text);
    // No UTF-8 sequence gives more units than it has bytes.
    std::u16string result(length, u'\0');
    const unsigned char* source = reinterpret_cast<const unsigned char*>(text);
    char16_t* target = result.data();
    if (engine2d::convertUtf8ToUtf16(&source, source + length, &target, target + length,
                                     engine2d::strictConversion) != engine2d::conversionOK)
    {
        return false;
    }
    result.resize(static_cast<size_t>(target - result.data()));
    units.swap(result);
    return true;
}

std::string utf16ToUtf8(const char16_t* units, size_t count)
{
    const size_t length = static_cast<size_t>(std::find(units, units + count, u'\0') - units);
    std::u16string swapped;
    const std::u16string_view text =
        engine2d::utf16WithoutByteOrderMark(std::u16string_view(units, length), swapped);
    // Three bytes per unit hold any text: a surrogate pair takes four for its two units, and a
    // unit replaced by U+FFFD three.
    std::string out(text.size() * 3, '\0');
    const char16_t* source = text.data();
    const char16_t* const sourceEnd = source + text.size();
    unsigned char* const targetStart = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* target = targetStart;
    for (;;)
    {
        const engine2d::ConversionResult result = engine2d::convertUtf16ToUtf8(
            &source, sourceEnd, &target, targetStart + out.size(), engine2d::strictConversion);
        if (result == engine2d::conversionOK)
        {
            break;
        }
        assert(result != engine2d::targetExhausted);
        // The conversion stopped on an unpaired surrogate, or on a pair cut off at the end:
        // that unit reads as U+FFFD and the rest of the text is kept.
        target = std::copy(std::begin(kReplacementUtf8), std::end(kReplacementUtf8), target);
        ++source;
    }
    out.resize(static_cast<size_t>(target - targetStart));
    return out;
}

} // namespace GNET

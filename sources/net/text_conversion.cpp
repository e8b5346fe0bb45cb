/*
 * Forwards both conversions to the engine2d converters, bounding the UTF-16 input first.
 */
#include "net/text_conversion.h"

#include "core/support/utf16_text.h"
#include "core/support/utf_conversion.h"

#include <algorithm>

namespace GNET
{

bool utf8ToUtf16(const char* text, std::u16string& units)
{
    return engine2d::utf8ToUtf16String(text, units);
}

std::string utf16ToUtf8(const char16_t* units, size_t count)
{
    // Without a zero unit, find returns the end and length equals count; for 'a', 0, 'b' it is 1.
    const size_t length = static_cast<size_t>(std::find(units, units + count, u'\0') - units);
    std::string out;
    engine2d::convertUtf16ToUtf8String(std::u16string(units, length), out,
                                       engine2d::IllFormedPolicy::kReplace);
    return out;
}

} // namespace GNET

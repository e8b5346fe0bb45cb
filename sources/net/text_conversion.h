#pragma once

#include <cstddef>
#include <string>

namespace GNET
{

// Converts zero-terminated UTF-8 text to UTF-16 code units. Returns false and leaves units
// untouched for a null pointer or text that is not valid UTF-8 (overlong forms, surrogates,
// code points past U+10FFFF, cut-off sequences).
bool utf8ToUtf16(const char* text, std::u16string& units);

// Converts UTF-16 code units, up to count or the first zero unit, to UTF-8. A leading 0xFFFE
// means the units are byte-swapped; a leading byte-order mark is skipped. An unpaired
// surrogate becomes U+FFFD, so a string cut inside a surrogate pair keeps its other text.
std::string utf16ToUtf8(const char16_t* units, size_t count);

} // namespace GNET

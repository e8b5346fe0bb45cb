#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine2d
{

// Converts zero-terminated UTF-8 into a zero-terminated UTF-16 array. Null or ill-formed text
// returns null and leaves outLength untouched; otherwise outLength (when given) receives the
// number of units before the terminator.
std::unique_ptr<char16_t[]> utf8ToUtf16(const char* str, int* outLength = nullptr);

// Converts zero-terminated UTF-8 into UTF-16 units. Null or ill-formed text returns false and
// leaves units untouched.
bool utf8ToUtf16String(const char* str, std::u16string& units);

// Converts zero-terminated UTF-16 into a zero-terminated UTF-8 string. A leading 0xFFFE reads
// the units byte-swapped; a leading byte-order mark is dropped. Null or ill-formed text returns
// null and leaves outLength untouched; otherwise outLength (when given) receives the number of
// bytes before the terminator.
std::unique_ptr<char[]> utf16ToUtf8(const char16_t* str, int* outLength = nullptr);

// Number of units before the terminating zero; 0 for null.
int utf16Length(const char16_t* str);

// The units before the terminating zero; empty for null.
std::vector<char16_t> utf16VectorFromString(const char16_t* str);

// Whether the unit is Unicode white space (line breaks and the wide and narrow spaces).
bool isUnicodeSpace(char16_t ch);

// Index of the last unit that differs from ch, or -1 when there is none.
int utf16FindLastNotChar(const std::vector<char16_t>& str, char16_t ch);

// Erases the run of white space at the end of str.
void utf16TrimTrailingSpace(std::vector<char16_t>& str);

} // namespace engine2d

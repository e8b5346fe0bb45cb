#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>

namespace engine2d
{

// Formats printf-style into text, cut to at most maxChars characters. False when the format
// cannot be applied (an encoding error); text is then left as it was.
bool formatStringArgs(std::string& text, size_t maxChars, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// Appends the printf-style result to text, whatever its length.
void appendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace engine2d

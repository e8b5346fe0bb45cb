/*
 * Formats into a string with two vsnprintf passes, one to measure and one to write.
 */
#include "core/base/string_format.h"

#include <cstdio>

namespace engine2d
{

bool formatStringArgs(std::string& text, size_t maxChars, const char* format, va_list args)
{
    // The measuring pass uses up its va_list, so it gets a copy and args stays unread for the
    // writing pass.
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int length = std::vsnprintf(nullptr, 0, format, measureArgs);
    va_end(measureArgs);
    if (length < 0)
    {
        return false;
    }
    const size_t kept = static_cast<size_t>(length) < maxChars ? length : maxChars;
    std::string formatted(kept, '\0');
    // The extra character is the terminator, written over the string's own.
    std::vsnprintf(formatted.data(), kept + 1, format, args);
    text.swap(formatted);
    return true;
}

void appendFormat(std::string& text, const char* format, ...)
{
    std::string formatted;
    va_list args;
    va_start(args, format);
    formatStringArgs(formatted, std::string::npos, format, args);
    va_end(args);
    text += formatted;
}

} // namespace engine2d

/*
 * Counts characters in UTF-8 text and finds where to cut it, by telling starting bytes from
 * continuation bytes.
 */
#include "core/support/utf8_text.h"

namespace engine2d
{

int utf8CharCount(std::string_view text)
{
    int count = 0;
    for (char byte : text)
    {
        if (!isUtf8Continuation(static_cast<unsigned char>(byte)))
        {
            ++count;
        }
    }
    return count;
}

size_t utf8PrefixBytes(std::string_view text, int count)
{
    int started = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (!isUtf8Continuation(static_cast<unsigned char>(text[i])))
        {
            // Cutting at the next start keeps continuation bytes: C3 A9 61 with count 1 gives 2.
            if (started == count)
            {
                return i;
            }
            ++started;
        }
    }
    return text.size();
}

} // namespace engine2d

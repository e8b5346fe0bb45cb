/*
 * Counts and cuts UTF-8 text by character, using only the top two bits of each byte.
 */
#include "extension/ui/base/utf8_text.h"

namespace engine2d::ui
{

namespace
{

bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

} // namespace

int utf8CharCount(const std::string& text)
{
    int count = 0;
    for (char byte : text)
    {
        if (startsCharacter(byte))
        {
            ++count;
        }
    }
    return count;
}

size_t utf8PrefixBytes(const std::string& text, int count)
{
    int started = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (startsCharacter(text[i]))
        {
            // For bytes C3 A9 61 and count 1, the start at 61 finds started at 1 and returns 2.
            if (started == count)
            {
                return i;
            }
            ++started;
        }
    }
    return text.size();
}

} // namespace engine2d::ui

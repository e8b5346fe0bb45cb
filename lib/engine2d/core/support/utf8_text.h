#pragma once

#include <cstddef>
#include <string_view>

namespace engine2d
{

// Whether the byte continues a UTF-8 sequence (10xxxxxx).
inline bool isUtf8Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// UTF-8 characters of a text: every byte that is not a continuation byte starts one. The text
// is not validated.
int utf8CharCount(std::string_view text);

// The bytes of the first count characters (the whole text when it has fewer); never ends
// inside a character.
size_t utf8PrefixBytes(std::string_view text, int count);

} // namespace engine2d

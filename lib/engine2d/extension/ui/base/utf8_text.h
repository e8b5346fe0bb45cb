#pragma once

#include <cstddef>
#include <string>

namespace engine2d::ui
{

// UTF-8 characters of a text: every byte that is not a continuation byte (10xxxxxx) starts
// one. The text is not validated.
int utf8CharCount(const std::string& text);

// The bytes of the first count characters (the whole text when it has fewer); never ends
// inside a character.
size_t utf8PrefixBytes(const std::string& text, int count);

} // namespace engine2d::ui

#pragma once

#include <string>

namespace gui
{

// UTF-8 to wide characters, for sequences of up to three bytes. Decoding stops at a zero
// byte and never reads past the end; a sequence cut off by the end is dropped. Any other lead
// byte (a four-byte form or a stray continuation byte) logs "utf8 char more than 3 bytes!"
// and the result is empty; false then.
bool utf8ToWide(const std::string& text, std::wstring& wide);
// Wide characters to UTF-8; characters above U+FFFF are dropped.
std::string wideToUtf8(const std::wstring& wide);

} // namespace gui
